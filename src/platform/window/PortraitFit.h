#pragma once
#include <algorithm>

namespace engine {

// The largest portrait rectangle a page's window holds, for a game laid out from 9:16 to 9:21
// (width over height): a wider window gets a 9:16 column, a taller one a 9:21 band.
struct PortraitSize {
  int width = 1;
  int height = 1;
};

inline PortraitSize PortraitFit(int windowWidth, int windowHeight) {
  const long long w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
  if (w * 16 > h * 9) return {static_cast<int>(std::max(1LL, h * 9 / 16)), static_cast<int>(h)};
  if (w * 21 < h * 9) return {static_cast<int>(w), static_cast<int>(std::max(1LL, w * 21 / 9))};
  return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace engine
