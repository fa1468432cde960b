#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderDevice.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

// SDL_Renderer back end. Triangles go through SDL_RenderGeometry; runs that share a texture
// are sent as one batch. On SDL's software renderer, whose triangles are slow, upright sprites and
// flat rectangles of one colour are copied or filled as rectangles instead.
class SdlRenderDevice : public RenderDevice {
 public:
  // Draws into a picture in memory with SDL's software renderer: no display, no video
  // subsystem. Null (and a log line) if SDL refuses.
  static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int width, int height);
  // Draws into a window, with vsync when asked. Null (and a log line) if SDL refuses.
  static std::unique_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window, bool vsync);
  ~SdlRenderDevice() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  void BeginFrame(Color clear) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void SetClip(std::optional<PixelRect> clip) override;
  void EndFrame() override;
  bool ReadPixels(Image& out) override;
  void Forget(uint64_t textureId) override;

  // Shows the frame on a window device; nothing for an off-screen one.
  void Present();
  // The window changed size: pick up the new output size.
  void RefreshSize();
  bool vsync() const { return vsync_; }
  void SetVsync(bool on);
  const char* backendName() const;
  // Batches (and copies) sent to SDL since the frame began.
  int batches() const { return batches_; }

 private:
  SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool vsync);
  SDL_Texture* Upload(const Texture& t);
  void Flush();
  // The call's triangles are upright quads of one colour each, copied (or, without a texture,
  // filled) as rectangles on whole pixels; false (and nothing drawn) when they are not.
  bool CopyQuads(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  // Untextured triangles filled straight into the target's pixels, far cheaper than SDL's
  // software triangles; false (and nothing drawn) when the target's pixels are out of reach.
  bool FillInMemory(std::span<const Vertex> vertices, std::span<const int> indices);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // off-screen only
  SDL_Window* window_ = nullptr;
  std::optional<PixelRect> clip_;  // the last SetClip's
  bool vsync_;
  bool software_ = false;  // SDL's software renderer
  int width_ = 0, height_ = 0;
  std::unordered_map<uint64_t, SDL_Texture*> textures_;
  // Software renderer: parts of textures already scaled to a size they are drawn at and tinted
  // as drawn, so drawing them is a plain copy. A few variants a texture, within a budget.
  struct BakedKey {
    uint64_t id;
    int x, y, srcW, srcH, w, h;
    Color32 tint;
    bool operator==(const BakedKey&) const = default;
  };
  struct BakedHash {
    size_t operator()(const BakedKey& k) const {
      // Mixed in 64 bits, so a 32-bit size_t (the browser's) keeps every part.
      uint64_t m = k.id * 0x9e3779b97f4a7c15ull;
      for (uint64_t v :
           {uint64_t(k.x) << 32 | uint32_t(k.y), uint64_t(k.srcW) << 32 | uint32_t(k.srcH),
            uint64_t(k.w) << 32 | uint32_t(k.h),
            uint64_t{k.tint.r} << 24 | uint64_t{k.tint.g} << 16 | uint64_t{k.tint.b} << 8 | k.tint.a})
        m = (m ^ v) * 0x100000001b3ull;
      return std::hash<uint64_t>()(m ^ (m >> 29));
    }
  };
  std::unordered_map<BakedKey, SDL_Texture*, BakedHash> baked_;
  std::unordered_map<uint64_t, int> bakedCount_;  // variants kept per texture
  int64_t bakedPixels_ = 0;
  SDL_Texture* Baked(uint64_t id, SDL_Texture* tex, const SDL_Rect& src, int w, int h, Color32 tint);
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  const Texture* batchTexture_ = nullptr;
  bool batchFlat_ = false;
  int batches_ = 0;
};

}  // namespace engine
