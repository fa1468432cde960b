#pragma once
#include <vector>

#include "platform/render/Affine2D.h"
#include "platform/render/RenderDevice.h"

namespace engine {

// What a renderer draws with during one frame: the device and scratch buffers reused from
// frame to frame, so a steady frame allocates nothing.
struct RenderContext {
  RenderDevice* device = nullptr;
  bool drawsPixels = true;  // false: count only, make no textures
  Affine2D worldToPixels;   // the camera's view of the world
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

}  // namespace engine
