/*
 * Stores keys in time order and interpolates between them; Evaluate and length depend on the order
 * that AddKey keeps.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k.time, k.value);
}

void AnimationCurve::AddKey(float time, float value) {
  // After any key at the same time, so a step is written as two keys in a row.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, Keyframe{time, value});
}

float AnimationCurve::length() const { return keys_.empty() ? 0.f : keys_.back().time; }

float AnimationCurve::Evaluate(float time, float fallback) const {
  if (keys_.empty()) return fallback;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // A finite time is now strictly between the first and last keys, so next and the key before it
  // both exist. On an inner step the search passes both keys, so the later value holds from that
  // time on.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Keys (0, 10) and (2, 20) at time 0.5 give 10 + 10 * 0.25 = 12.5.
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}

}  // namespace engine
