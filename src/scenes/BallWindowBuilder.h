#pragma once

namespace engine {
class Transform;
}

namespace scenes {

// The menu's ball window under the window layer: its first page, the five sizes with their offer
// windows, and the colour buttons.
void BuildBallWindow(engine::Transform* windows);

}  // namespace scenes
