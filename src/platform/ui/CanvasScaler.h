#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

namespace engine::ui {

// How big a canvas unit is on screen. With ScaleWithScreenSize the layout is made for the
// reference resolution and scaled to the screen by width (match 0), by height (match 1) or a
// blend between them (logarithmic, so 0.5 splits a doubling evenly).
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution = {1080, 1920};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;               // ConstantPixelSize
  float referencePixelsPerUnit = 100;  // sprite pixels per canvas unit at pixelsPerUnit 100

  // Screen pixels per canvas unit on a screen of this size.
  float ScaleFor(float screenWidth, float screenHeight) const;
};

}  // namespace engine::ui
