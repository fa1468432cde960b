#pragma once
#include <cstdint>

namespace engine {

// A colour as four bytes, red, green, blue, alpha: the form the stores keep.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};

}  // namespace engine
