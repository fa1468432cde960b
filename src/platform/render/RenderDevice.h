#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "platform/core/Color.h"
#include "platform/core/Color32.h"
#include "platform/render/Image.h"

namespace engine {

class Texture;

// A corner of a triangle in target pixels (origin top left, y down), with its colour and
// texture coordinates (0..1, v down).
struct Vertex {
  float x = 0, y = 0;
  Color32 color{255, 255, 255, 255};
  float u = 0, v = 0;
};

// A pixel rectangle on the target: origin top left.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// Where frames are drawn: a window, an off-screen picture, or nothing at all. Everything
// drawn is triangles, textured or flat, blended with straight alpha.
class RenderDevice {
 public:
  RenderDevice();
  virtual ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Target size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // False for a device that only counts: the renderers then skip making pictures.
  virtual bool drawsPixels() const { return true; }

  virtual void BeginFrame(Color clear) = 0;
  // `texture` may be null: flat colour. Indices run over `vertices`.
  virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  // Limits later drawing to a rectangle; nothing: the whole target.
  virtual void SetClip(std::optional<PixelRect> clip) = 0;
  virtual void EndFrame() = 0;
  // The frame as drawn (opaque RGBA). False if the device keeps no pixels.
  virtual bool ReadPixels(Image& out) = 0;

  // A texture is gone: free this device's copy.
  virtual void Forget(uint64_t textureId) = 0;
  static void ForgetEverywhere(uint64_t textureId);
};

}  // namespace engine
