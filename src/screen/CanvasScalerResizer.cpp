#include "screen/CanvasScalerResizer.h"

#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<CanvasScalerResizer>("CanvasScalerResizer");
}

void CanvasScalerResizer::Start() {
  auto* scaler = GetComponent<engine::ui::CanvasScaler>();
  engine::Camera* cam = engine::Camera::main();
  // Without a camera yet (the first scene has none, and a kept canvas starts there) it tries
  // again each frame until a scene brings one.
  if (!scaler || !cam) return;
  screenVersion_ = engine::Screen::version();
  scaler->matchWidthOrHeight = cam->aspect() >= 0.5625f ? 1.f : 0.f;
}

void CanvasScalerResizer::Update() {
  if (engine::Screen::version() != screenVersion_) Start();
}
