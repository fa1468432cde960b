#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// The largest portrait rectangle a page's window holds, for a game laid out from 9:16 to 9:21
// (width over height): a wider window gets a 9:16 column, a taller one a 9:21 band.
struct PortraitSize {
  int width = 1;
  int height = 1;
};

inline PortraitSize PortraitFit(int windowWidth, int windowHeight) {
  constexpr double kWidest = 9.0 / 16.0;
  constexpr double kTallest = 9.0 / 21.0;
  const double w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
  const double aspect = w / h;
  if (aspect > kWidest) return {std::max(1, static_cast<int>(std::floor(h * kWidest))), static_cast<int>(h)};
  if (aspect < kTallest)
    return {static_cast<int>(w), std::max(1, static_cast<int>(std::floor(w / kTallest)))};
  return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace engine
