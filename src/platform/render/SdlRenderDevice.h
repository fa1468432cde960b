#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderDevice.h"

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

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // off-screen only
  bool vsync_;
  bool software_ = false;  // SDL's software renderer
  int width_ = 0, height_ = 0;
  std::unordered_map<uint64_t, SDL_Texture*> textures_;
  // Software renderer: whole textures already scaled to a size they are drawn at, so drawing
  // them is a plain copy. Keyed by texture id, width and height; a few sizes a texture.
  struct ScaledKey {
    uint64_t id;
    int w, h;
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledHash {
    size_t operator()(const ScaledKey& k) const {
      // Mixed in 64 bits, so a 32-bit size_t (the browser's) keeps every part.
      return std::hash<uint64_t>()(k.id ^ (static_cast<uint64_t>(k.w) << 40) ^
                                   (static_cast<uint64_t>(k.h) << 20));
    }
  };
  std::unordered_map<ScaledKey, SDL_Texture*, ScaledHash> scaled_;
  std::unordered_map<uint64_t, int> scaledCount_;  // sizes kept per texture
  SDL_Texture* ScaledTo(uint64_t id, SDL_Texture* tex, int w, int h);
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  const Texture* batchTexture_ = nullptr;
  bool batchFlat_ = false;
  int batches_ = 0;
};

}  // namespace engine
