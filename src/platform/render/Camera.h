#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/render/Affine2D.h"

namespace engine {

// Orthographic camera looking down -z at the xy plane; it fills the screen. Screen points are
// in pixels with the origin at the bottom left, y up.
class Camera : public Behaviour {
 public:
  float orthographicSize = 5;  // half the view height, world units
  Color backgroundColor = Color::Hex(0x1b1f2e);
  // Moves what the world renderers draw by this much (world units), and nothing else: pointer
  // mapping, canvases and the camera's position stay as they are. A screen shake.
  Vector2 drawOffset;

  // The first live camera tagged "MainCamera", else the first live camera; null if none.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  float aspect() const;  // width / height of the screen
  int pixelWidth() const;
  int pixelHeight() const;
  float pixelsPerUnit() const;  // screen pixels per world unit

  Vector3 ScreenToWorldPoint(Vector3 screen) const;  // z of the result: 0
  Vector3 WorldToScreenPoint(Vector3 world) const;   // z: 0
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // World to target pixels (origin top left, y down), for the renderers.
  Affine2D WorldToPixels() const;

  void EngineEnable() override;
  void EngineDisable() override;
};

}  // namespace engine
