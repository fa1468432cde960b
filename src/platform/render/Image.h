#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory: straight (not premultiplied) RGBA8, row-major, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0; }
  // No bounds check: callers iterate inside width x height.
  const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace engine
