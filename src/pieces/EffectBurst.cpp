/*
 * Animates a burst by blending scale, opacity and child positions from values recorded once. Awake
 * records them before Apply first changes anything, OnEnable rewinds to the start, and Update
 * advances the clock until duration is reached. Every frame is computed from the recorded values,
 * so reuse adds up no drift.
 */
#include "pieces/EffectBurst.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<EffectBurst>("EffectBurst")
                                             .Field("duration", &EffectBurst::duration)
                                             .Field("scaleFrom", &EffectBurst::scaleFrom)
                                             .Field("scaleTo", &EffectBurst::scaleTo)
                                             .Field("alphaFrom", &EffectBurst::alphaFrom)
                                             .Field("alphaTo", &EffectBurst::alphaTo)
                                             .Field("spread", &EffectBurst::spread);
}  // namespace

void EffectBurst::Awake() {
  // The template's own opacities and placements are the starting point of every showing.
  std::vector<engine::SpriteRenderer*> renderers;
  gameObject()->GetComponentsInChildren(renderers, true);
  for (engine::SpriteRenderer* r : renderers) parts_.push_back({r, r->color.a});
  for (engine::Transform* c : transform()->children()) childStart_.push_back(c->localPosition());
}

void EffectBurst::OnEnable() {
  t_ = 0;
  Apply(0);
}

void EffectBurst::Update() {
  if (t_ >= duration) return;
  t_ += engine::Time::deltaTime;
  Apply(duration > 0 ? Clamp01(t_ / duration) : 1.f);
}

// At half time f is 0.5 and k is already 0.875. With the default alphas a picture whose own
// opacity is 0.8 then shows 0.1.
void EffectBurst::Apply(float f) {
  const float k = 1 - (1 - f) * (1 - f) * (1 - f);
  transform()->SetLocalScale(engine::Vector3::Lerp(scaleFrom, scaleTo, k));
  const float a = Lerp(alphaFrom, alphaTo, k);
  for (const Part& p : parts_) p.renderer->color.a = p.alpha * a;
  // Children added since Awake have no recorded start and are left alone; if some were removed,
  // the loop stops at those remaining.
  const int n = std::min(transform()->childCount(), static_cast<int>(childStart_.size()));
  for (int i = 0; i < n; ++i)
    transform()->GetChild(i)->SetLocalPosition(childStart_[static_cast<size_t>(i)] * (1 + spread * k));
}
