#include "pieces/ScreenShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<ScreenShake>("ScreenShake")
        .Instance(&ScreenShake::instance)
        .Getter("amplitude", [](ScreenShake* s) { return s->amplitude(); })
        .Reset([] { ScreenShake::instance = nullptr; });
constexpr float kAcrossHz = 29, kUpHz = 23;  // two unrelated beats, so it never looks like a line
}  // namespace

void ScreenShake::Awake() { instance = this; }

void ScreenShake::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ScreenShake::Kick(float amplitude) {
  ScreenShake* s = instance;
  if (!s || !s->gameObject()->activeInHierarchy()) return;
  const float left = s->amplitude_ * (1 - std::min(s->t_ / kSeconds, 1.f));
  if (amplitude >= left) {
    s->amplitude_ = amplitude;
    s->t_ = 0;
  }
}

// Real time: a shake that a pause cuts into ends anyway, and the board is never left off centre.
void ScreenShake::Update() {
  if (!camera) return;
  if (amplitude_ <= 0) return;
  t_ += engine::Time::unscaledDeltaTime;
  if (t_ >= kSeconds) {
    amplitude_ = 0;
    camera->drawOffset = {};
    return;
  }
  const float fade = 1 - t_ / kSeconds, a = amplitude_ * fade * fade;
  const float w = 2 * engine::Mathf::PI;
  camera->drawOffset = {a * std::sin(w * kAcrossHz * t_), a * std::cos(w * kUpHz * t_ + 0.7f)};
}

void ScreenShake::OnDisable() {
  amplitude_ = 0;
  if (camera) camera->drawOffset = {};
}
