#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace engine {

// Draws nothing: headless runs and tests. It remembers the last frame's draw calls, so a
// test can see what would have been drawn and in which order.
class NullRenderDevice : public RenderDevice {
 public:
  struct Call {
    uint64_t texture = 0;  // 0: flat colour
    int triangles = 0;
    Color32 color;                                 // of the first vertex
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  // bounds of the vertices, pixels
  };

  NullRenderDevice(int width, int height) : width_(width), height_(height) {}
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  int width() const override { return width_; }
  int height() const override { return height_; }
  bool drawsPixels() const override { return false; }
  void BeginFrame(Color clear) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void SetClip(std::optional<PixelRect>) override {}
  void EndFrame() override { ++frames_; }
  bool ReadPixels(Image&) override { return false; }
  void Forget(uint64_t) override {}

  const std::vector<Call>& calls() const { return calls_; }
  Color clearColor() const { return clear_; }
  int64_t frames() const { return frames_; }

 private:
  int width_, height_;
  std::vector<Call> calls_;
  Color clear_;
  int64_t frames_ = 0;
};

}  // namespace engine
