#pragma once

namespace engine {
class Transform;
}

namespace scenes {

// The store-rating prompt (`ReviewClickWindow`), under the scene's window layer.
void BuildReviewWindow(engine::Transform* windows);
// The pop-up that sends the player to another app's store page (`Redirect`); hidden unless
// `show`.
void BuildRedirect(engine::Transform* windows, bool show);

}  // namespace scenes
