#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace engine {

class RenderDevice;
class ScreenOverlay;
struct Image;

// Draws the world through the main camera, sorted by sorting layer, order in layer and
// hierarchy order, then the UI canvases (overlay canvases on top), then the screen overlays.
// With a device set, it draws every frame at the end of the frame loop.
class RenderSystem : public EngineSystem {
 public:
  // The device frames go to (not owned); null stops drawing frames.
  static void SetDevice(RenderDevice* device);
  static RenderDevice* device();

  // Draws the scenes as they are now into `device`.
  static void RenderFrame(RenderDevice& device);
  // The current frame drawn off-screen at the screen's size (software renderer, no display).
  static bool Capture(Image& out, std::string& error);
  // Capture, written as a PNG.
  static bool SaveScreenshot(const std::string& file, std::string& error);
  // Something drawn over everything (not owned), lower `order` first; Remove before it goes.
  static void AddOverlay(ScreenOverlay* overlay, int order);
  static void RemoveOverlay(ScreenOverlay* overlay);
  // Frees the cached textures and fonts (end of the app).
  static void Shutdown();

  void OnRender() override;
};

}  // namespace engine
