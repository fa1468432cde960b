/*
 * Shows a touch flash: full white for a short hold, then growing and fading until the object
 * switches itself off. OnEnable restores colour and scale before starting the coroutine, since a
 * reused object still carries the faded end state.
 */
#include "pieces/EffectTouch.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

using engine::Color;
using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<EffectTouch>("EffectTouch")
        .Getter("spriteRenderer",
                [](EffectTouch* e) {
                  return e->spriteRenderer ? engine::Value(e->spriteRenderer->name()) : engine::Value();
                })
        .Field("timeDuration", &EffectTouch::timeDuration)
        .Field("colora", &EffectTouch::colora)
        .Field("scale", &EffectTouch::scale);
constexpr float kHoldSeconds = 0.1f;
constexpr float kEndScale = 1.7f;
constexpr float kFadeFrom = 0.9f;
}  // namespace

void EffectTouch::OnEnable() {
  if (spriteRenderer) spriteRenderer->color = Color::white();
  transform()->SetLocalScale(engine::Vector3{1, 1, 1});
  colora = 1;
  scale = 1;
  StartCoroutine(Flash());
}

engine::Coroutine EffectTouch::Flash() {
  co_await engine::WaitForSeconds(kHoldSeconds);
  float t = 0;
  colora = kFadeFrom;
  while (t < timeDuration) {
    t += engine::Time::deltaTime;
    // Each frame blends from where the last one left off, so the flash speeds up as it goes.
    const float f = Clamp01(t / timeDuration);
    // With f at 0.5 and then 0.75, colora goes from 0.9 to 0.45 to 0.1125, where a plain blend
    // would give 0.225. The last pass has f at 1, so it lands exactly on 1.7 and 0.
    scale = Lerp(scale, kEndScale, f);
    colora = Lerp(colora, 0.f, f);
    if (spriteRenderer) spriteRenderer->color = Color(1, 1, 1, colora);
    transform()->SetLocalScale(engine::Vector3{scale, scale, 0});
    co_await engine::NextFrame{};
  }
  gameObject()->SetActive(false);
}
