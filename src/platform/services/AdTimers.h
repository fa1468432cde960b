#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Calls due after a span of real time (the engine's unscaled clock), run after each frame's
// updates. A call whose owner's token has expired is dropped.
class AdTimers {
 public:
  static void After(float seconds, std::weak_ptr<void> owner, std::function<void()> call);
  static void Clear();
};

}  // namespace engine
