/*
 * Turns a screen size into pixels per canvas unit, from the ratios to the reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/core/Reflection.h"

namespace engine::ui {
namespace {
[[maybe_unused]] const bool kReflected =
    Reflect<CanvasScaler>("CanvasScaler").Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0 || w <= 0 || h <= 0)
    return scaleFactor > 0 ? scaleFactor : 1.f;
  const float m = Mathf::Clamp01(matchWidthOrHeight);
  const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
  // A 2160 by 1920 screen against 1080 by 1920 has logs 1 and 0; match 0.5 gives exp2(0.5), about
  // 1.41.
  return std::exp2(logW + (logH - logW) * m);
}

}  // namespace engine::ui
