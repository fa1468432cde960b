#pragma once

namespace engine {

struct RenderContext;

// Drawn after every scene and canvas, straight in target pixels: what the system puts over
// an app (an ad, a toast). Overlays draw in ascending `order`.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual void DrawOverlay(RenderContext& ctx, int width, int height) = 0;
};

}  // namespace engine
