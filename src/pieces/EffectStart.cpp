/*
 * Plays the start animation once on each activation and switches its own object off two seconds
 * later, a fixed time that does not depend on how long the animation runs.
 */
#include "pieces/EffectStart.h"

#include "platform/core/Reflection.h"
#include "platform/render/AnimationPlayer.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<EffectStart>("EffectStart")
        .Getter("skeletonAnimation", [](EffectStart* e) { return e->skeletonAnimation != nullptr; })
        .Field("anim", &EffectStart::anim);
constexpr float kLifetime = 2.f;
}  // namespace

void EffectStart::OnEnable() {
  if (skeletonAnimation) skeletonAnimation->Play(anim, false);
  StartCoroutine(OffLater());
}

engine::Coroutine EffectStart::OffLater() {
  co_await engine::WaitForSeconds(kLifetime);
  gameObject()->SetActive(false);
}
