/*
 * Fits an orthographic camera to the screen's shape. Awake adjusts at once and starts two
 * coroutines, one that repeats the adjustment and one that ends the repetition through
 * `repeating_`. Afterwards Update adjusts only when the screen version differs from the one last
 * handled.
 */
#include "screen/AutoResize.h"

#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<AutoResize>("AutoResize")
                                             .Field("expectedFieldWidth", &AutoResize::expectedFieldWidth)
                                             .Op("Adjust", &AutoResize::Adjust);
constexpr float kPortrait916 = 0.5625f;
}  // namespace

void AutoResize::Awake() {
  // Screens settle during the first moments: adjust every 0.05 s for 0.3 s, and once now.
  repeating_ = true;
  // `repeating_` is set before this call, as Repeat tests it on entry and would otherwise end at
  // once.
  StartCoroutine(Repeat());
  StartCoroutine(CancelLater());
  Adjust();
}

engine::Coroutine AutoResize::Repeat() {
  while (repeating_) {
    Adjust();
    co_await engine::WaitForSeconds(0.05f);
  }
}

engine::Coroutine AutoResize::CancelLater() {
  co_await engine::WaitForSeconds(0.3f);
  repeating_ = false;
}

void AutoResize::Update() {
  if (engine::Screen::version() != screenVersion_) Adjust();
}

void AutoResize::Adjust() {
  if (!camera) return;
  // The scene's size is taken once, before the first change. Read later, it could be a value
  // already grown for a narrow screen.
  if (sceneSize_ < 0) sceneSize_ = camera->orthographicSize;
  screenVersion_ = engine::Screen::version();
  const float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
  if (w <= 0 || h <= 0) return;
  // At 1080 x 2400 the ratio is 0.45, so the size becomes 5 * 2400 / 1080 = 11.11, and 11.11 *
  // 0.45 gives back the half-width of 5. A ratio of exactly 0.5625 is fitted this way too.
  camera->orthographicSize = w / h <= kPortrait916 ? expectedFieldWidth * h / w : sceneSize_;
}
