#pragma once

namespace engine {
class Transform;
}

namespace scenes {

// The leaderboard service object (GooglePlayServices) and its window in the scene's window
// layer: both boards' best five and the player's rank, the player's name and a new-name button.
void BuildLeaderboards(engine::Transform* windows);

}  // namespace scenes
