#pragma once
#include <array>

#include "platform/core/Color32.h"

// The colours the player can give the balls, white first (owned from the first run). Bright
// enough to read on the dark board; the ball window offers them in this order.
class BallColors {
 public:
  static constexpr engine::Color32 kWhite{255, 255, 255, 255};
  static constexpr std::array<engine::Color32, 16> kAll{{
      kWhite,
      {255, 77, 94, 255},    // red
      {255, 146, 51, 255},   // orange
      {255, 201, 61, 255},   // yellow
      {255, 231, 138, 255},  // cream
      {124, 255, 107, 255},  // lime
      {46, 212, 122, 255},   // green
      {46, 196, 212, 255},   // teal
      {77, 242, 255, 255},   // cyan
      {61, 139, 255, 255},   // blue
      {143, 168, 255, 255},  // periwinkle
      {155, 92, 255, 255},   // purple
      {210, 124, 255, 255},  // violet
      {255, 92, 184, 255},   // pink
      {255, 163, 200, 255},  // rose
      {255, 178, 122, 255},  // peach
  }};
  static constexpr bool Known(engine::Color32 c) {
    for (const engine::Color32& k : kAll)
      if (k == c) return true;
    return false;
  }
};
