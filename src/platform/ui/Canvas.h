#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderContext.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Graphic;

enum class RenderMode {
  ScreenSpaceOverlay,  // drawn over everything; element positions are screen pixels
  ScreenSpaceCamera,   // placed in front of the camera and sorted with the world by layer
};

// Where a graphic under the finger was found: topmost last.
struct GraphicHit {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
};

// The root of a user interface. It covers the screen; its children draw in sibling order
// (later siblings on top). An object at scale 0, and everything under it, is neither drawn
// nor hit: that is how windows are hidden.
class Canvas : public Behaviour {
 public:
  Canvas() : Behaviour(DrawRole::Canvas) {}
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Camera* worldCamera = nullptr;  // ScreenSpaceCamera; null: the main camera
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // Screen pixels per canvas unit (from a CanvasScaler on the object, else 1).
  float scaleFactor() const;
  float referencePixelsPerUnit() const;
  // The canvas's box in canvas units, centred.
  Rect rect() const;
  bool isRootCanvas() const;
  Camera* camera() const;  // the camera a ScreenSpaceCamera canvas uses, if any

  // Every live root canvas, drawing order (bottom first).
  static void RootCanvases(std::vector<Canvas*>& out);
  // Puts root canvases where the screen is and lets anchored elements follow a resize.
  static void ForceUpdateCanvases();

  // Engine side.
  Affine2D WorldToPixels() const;
  Affine2D CanvasToPixels() const;
  void Render(RenderContext& ctx);
  // Graphics under `pixel` (target pixels, origin top left), appended bottom first.
  void Raycast(Vector2 pixel, std::vector<GraphicHit>& hits);
  // Maps target pixels into `g`'s local space; false when `g` is hidden or not under this canvas.
  bool PixelToLocal(const GameObject* g, Vector2 pixel, Vector2& local) const;
  // Local point of `g` to target pixels.
  std::optional<Vector2> LocalToPixel(const GameObject* g, Vector2 local) const;
  bool IsShown(const GameObject* g) const;  // active, and no scale 0 up to the canvas
  void UpdateTransform();
  void UpdateLayout();
  // Overlay canvases draw above camera ones; then by sorting layer and order.
  static bool DrawsBefore(const Canvas* a, const Canvas* b);

  void EngineEnable() override;
  void EngineDisable() override;
};

}  // namespace engine::ui
