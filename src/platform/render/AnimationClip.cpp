/*
 * Samples a clip's curves and writes the resulting pose to a transform and a sprite renderer.
 * Apply starts from the values taken by Capture, not from the current pose, so repeated calls do
 * not add up; Restore writes those values back. A null transform or renderer skips its share in
 * all three.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

float AnimationClip::length() const {
  return std::max({x.length(), y.length(), scale.length(), scaleX.length(), scaleY.length(),
                   rotation.length(), alpha.length(), brighten.length()});
}

AnimationClip::Rest AnimationClip::Capture(const Transform* t, const SpriteRenderer* r) {
  Rest rest;
  if (t) {
    rest.position = t->localPosition();
    rest.scale = t->localScale();
    rest.rotation = t->localRotation();
  }
  if (r) rest.color = r->color;
  return rest;
}

void AnimationClip::Restore(const Rest& rest, Transform* t, SpriteRenderer* r) {
  if (t) {
    t->SetLocalPosition(rest.position);
    t->SetLocalScale(rest.scale);
    t->SetLocalRotation(rest.rotation);
  }
  if (r) r->color = rest.color;
}

void AnimationClip::Apply(float time, const Rest& rest, Transform* t, SpriteRenderer* r) const {
  if (t) {
    // If one of the two curves is empty, it evaluates to 0 and that axis stays at rest.
    if (!x.empty() || !y.empty())
      t->SetLocalPosition(rest.position + Vector3{x.Evaluate(time), y.Evaluate(time), 0});
    if (!scale.empty() || !scaleX.empty() || !scaleY.empty()) {
      // The fallback 1 makes an empty curve neutral: rest x 2, scale 1.5 and scaleX 0.5 give 1.5.
      const float k = scale.Evaluate(time, 1);
      t->SetLocalScale(Vector3{rest.scale.x * k * scaleX.Evaluate(time, 1),
                               rest.scale.y * k * scaleY.Evaluate(time, 1), rest.scale.z});
    }
    if (!rotation.empty()) t->SetLocalRotation(rest.rotation + rotation.Evaluate(time));
  }
  if (r && (!alpha.empty() || !brighten.empty())) {
    Color c = rest.color;
    if (!brighten.empty()) {
      const float w = Mathf::Clamp01(brighten.Evaluate(time));
      // Moves each channel the fraction w of its way to 1: 0.4 with w 0.5 becomes 0.7.
      c.r += (1 - c.r) * w;
      c.g += (1 - c.g) * w;
      c.b += (1 - c.b) * w;
    }
    if (!alpha.empty()) c.a = Mathf::Clamp01(rest.color.a * alpha.Evaluate(time));
    r->color = c;
  }
}

}  // namespace engine
