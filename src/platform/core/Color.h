/*
 * Converts tints between float channels and bytes; Color32 is accepted implicitly, while the way
 * back is explicit.
 */
#pragma once
#include "platform/core/Color32.h"

namespace engine {

// Linear 0..1 colour for tints and fades.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color(Color32 c)  // NOLINT: implicit like the engine it mirrors
      : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
  Color32 ToColor32() const {
    // Clamps first, since casting an out-of-range float to a byte is undefined, then adds 0.5 to
    // round: 0.5 gives 127.5 + 0.5 = 128.
    auto q = [](float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.f + 0.5f); };
    return {q(r), q(g), q(b), q(a)};
  }
  bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static Color Hex(unsigned rgb, float a = 1.f) {
    // Bits above the low 24 are ignored, so alpha comes only from a: 0xFF8000 gives r 1, g
    // 128/255, b 0.
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
  }
};

}  // namespace engine
