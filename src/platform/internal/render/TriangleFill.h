#pragma once
#include <cstdint>
#include <span>

#include "platform/render/RenderDevice.h"

namespace engine {

// 32-bit pixels laid out as 0xAARRGGBB (SDL's ARGB8888 and XRGB8888), `pitch` bytes a row.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0;
  PixelRect clip;  // only these pixels are touched; inside the target
};

// Untextured triangles filled straight into memory, colours blended across each triangle and
// over what is there with straight alpha. SDL's software renderer fills each blended triangle
// through a surface of its own, made and blitted per triangle: many small ones (a ball's
// trail) cost far more there than the pixels they cover. Pixels are sampled at their centres,
// and an edge two triangles share belongs to one of them only, so a strip is blended once.
class TriangleFill {
 public:
  static void Fill(const PixelTarget& target, std::span<const Vertex> vertices, std::span<const int> indices);
};

}  // namespace engine
