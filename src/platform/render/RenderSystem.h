#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace engine {

class RenderDevice;
struct Image;

// Draws the world through the main camera, sorted by sorting layer, order in layer and
// hierarchy order, then the UI canvases (overlay canvases on top). With a device set, it
// draws every frame at the end of the frame loop.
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
  // Frees the cached textures and fonts (end of the app).
  static void Shutdown();

  void OnRender() override;
};

}  // namespace engine
