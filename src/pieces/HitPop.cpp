/*
 * Plays a short scale punch and colour flash from one coroutine that advances a shared clock. A
 * new hit only rewinds the clock while that coroutine runs, so hits never stack coroutines.
 */
#include "pieces/HitPop.h"

#include <cmath>

#include "common/Palette.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Vector.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<HitPop>("HitPop").Getter("punching", [](HitPop* p) { return p->punching(); });
}  // namespace

void HitPop::Punch() {
  if (!gameObject()->activeInHierarchy()) return;
  // During a flash the label holds a blended colour, so the caller must set the resting colour
  // just before this call, as Item does through ShowValue.
  if (number) rest_ = number->color;
  t_ = 0;
  Show(0);
  if (!running_) {
    running_ = true;
    StartCoroutine(Play());
  }
}

engine::Coroutine HitPop::Play() {
  while (t_ < kPunchSeconds || t_ < kFlashSeconds) {
    co_await engine::NextFrame{};
    t_ += engine::Time::deltaTime;
    Show(t_);
  }
  Settle();
}

void HitPop::Show(float t) {
  // Out fast, back slower: half a sine squeezed towards the start.
  const float k = engine::Mathf::Clamp01(t / kPunchSeconds);
  // At 0.035 s k is 0.25, its root 0.5 and the sine 1, so the scale peaks at 1.12; at 0.14 s it is
  // back at 1.
  const float s = 1 + kPunch * std::sin(engine::Mathf::PI * std::sqrt(k));
  if (body) body->drawScale = s;
  if (number) {
    number->drawScale = s;
    const float f = engine::Mathf::Clamp01(t / kFlashSeconds);
    const engine::Color flash = engine::Color::Hex(palette::kHitFlash);
    const float w = f * f;
    number->color =
        engine::Color(engine::Mathf::Lerp(flash.r, rest_.r, w), engine::Mathf::Lerp(flash.g, rest_.g, w),
                      engine::Mathf::Lerp(flash.b, rest_.b, w), rest_.a);
  }
}

void HitPop::Settle() {
  running_ = false;
  if (body) body->drawScale = 1;
  if (number) {
    number->drawScale = 1;
    number->color = rest_;
  }
}

void HitPop::OnDisable() {
  if (running_) Settle();  // the pool gets its block back at rest
}
