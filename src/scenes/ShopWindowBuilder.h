#pragma once

namespace engine {
class Transform;
}

namespace scenes {

// The shop window of the menu under the window layer: the balance, and a scrolling column with
// the video offer and the daily reward button.
void BuildShop(engine::Transform* windows);

}  // namespace scenes
