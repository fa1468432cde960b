#pragma once
#include <cstdint>

namespace engine {

// Counts drawn frames. Caches of made textures keep whatever the current pass has used.
class RenderPass {
 public:
  static void Begin();
  static uint64_t current();
};

}  // namespace engine
