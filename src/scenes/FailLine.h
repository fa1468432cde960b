#pragma once

namespace engine {
class Transform;
}

namespace scenes {

// The fail line across the board near the floor: a trigger band on the fail-line layer that
// notices blocks, with a faint dashed mark so the player sees where the board must not reach.
void BuildFailLine(engine::Transform* parent);

}  // namespace scenes
