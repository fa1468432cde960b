/*
 * Sets once, at start, which side the canvas scales by: height on screens 9:16 or wider, width on
 * narrower ones.
 */
#include "progress/CanvasScalerResizer.h"

#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<CanvasScalerResizer>("CanvasScalerResizer");
}

void CanvasScalerResizer::Start() {
  auto* scaler = GetComponent<engine::ui::CanvasScaler>();
  engine::Camera* cam = engine::Camera::main();
  if (!scaler || !cam) return;
  // 0.5625 is 9 / 16; a 1080 by 2400 view has 0.45 and gets 0.
  scaler->matchWidthOrHeight = cam->aspect() >= 0.5625f ? 1.f : 0.f;
}
