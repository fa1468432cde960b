/*
 * Reduces each draw call to a short record of texture id, triangle count, first colour and bounds,
 * kept until the next BeginFrame.
 */
#include "platform/render/NullRenderDevice.h"

#include <algorithm>

#include "platform/render/Texture.h"

namespace engine {

void NullRenderDevice::BeginFrame(Color clear) {
  clear_ = clear;
  calls_.clear();  // keeps its capacity: a steady frame allocates nothing
}

void NullRenderDevice::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  Call c;
  c.texture = texture ? texture->id() : 0;
  c.triangles = static_cast<int>(indices.size() / 3);
  c.color = vertices[0].color;
  // Bounds start at the first vertex, not at 0; otherwise a shape spanning x 10 to 20 would be
  // reported as 0 to 20.
  c.minX = c.maxX = vertices[0].x;
  c.minY = c.maxY = vertices[0].y;
  for (const Vertex& v : vertices) {
    c.minX = std::min(c.minX, v.x);
    c.maxX = std::max(c.maxX, v.x);
    c.minY = std::min(c.minY, v.y);
    c.maxY = std::max(c.maxY, v.y);
  }
  calls_.push_back(c);
}

}  // namespace engine
