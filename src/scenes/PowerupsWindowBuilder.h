#pragma once

namespace engine {
class Transform;
}

namespace scenes {

// The level scene's power-ups window under the window layer: 50 balls for the next volley.
void BuildPowerupsWindow(engine::Transform* windows);

}  // namespace scenes
