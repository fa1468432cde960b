/*
 * Drives animations whose parts move together on one clock. Play restores the previous pose,
 * captures the rest values of the new parts and shows the first pose; Update advances the time and
 * applies later ones. playing_ and posed_ are separate because a finished animation no longer
 * advances but still has to be undone by Stop. Both are indexes into animations_, which stay valid
 * since entries are replaced in place or appended.
 */
#include "platform/render/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {
// currentAnimation returns a reference, so the idle case needs a string that outlives the call.
const std::string kNone;

[[maybe_unused]] const bool kReflected =
    Reflect<AnimationPlayer>("AnimationPlayer")
        .Field("playOnEnable", &AnimationPlayer::playOnEnable)
        .Field("loopOnEnable", &AnimationPlayer::loopOnEnable)
        .Field("deactivateOnComplete", &AnimationPlayer::deactivateOnComplete)
        .Getter("currentAnimation", [](AnimationPlayer* p) { return p->currentAnimation(); })
        .Getter("isPlaying", [](AnimationPlayer* p) { return p->isPlaying(); })
        .Op("Play", &AnimationPlayer::Play)
        .Op("Stop", &AnimationPlayer::Stop);
}  // namespace

void AnimationPlayer::AddAnimation(const std::string& name, std::vector<Part> parts) {
  Animation a{name, std::move(parts), 0, false};
  for (Part& p : a.parts) {
    if (!p.target) p.target = transform();
    a.length = std::max(a.length, p.clip.length());
    // One part on real time puts the whole animation on real time, since the parts share one
    // clock.
    a.realTime = a.realTime || p.clip.realTime;
  }
  for (size_t i = 0; i < animations_.size(); ++i)
    if (animations_[i].name == name) {
      // rest_ matches the old parts by index, so they must be restored before the new ones take
      // their place.
      if (posed_ == static_cast<int>(i)) Stop();
      animations_[i] = std::move(a);
      return;
    }
  animations_.push_back(std::move(a));
}

bool AnimationPlayer::HasAnimation(const std::string& name) const {
  for (const Animation& a : animations_)
    if (a.name == name) return true;
  return false;
}

bool AnimationPlayer::Play(const std::string& name, bool loop) {
  int found = -1;
  for (size_t i = 0; i < animations_.size(); ++i)
    if (animations_[i].name == name) found = static_cast<int>(i);
  if (found < 0) {
    Log::Write("AnimationPlayer on '" + gameObject()->name() + "' has no animation '" + name + "'");
    return false;
  }
  if (!isActiveAndEnabled()) return false;
  // Must come before Capture, or a pose left by the last animation would be recorded as the rest
  // pose.
  Stop();
  posed_ = playing_ = found;
  loop_ = loop;
  time_ = 0;
  Capture();
  ApplyAt(0);
  return true;
}

void AnimationPlayer::Stop() {
  if (posed_ >= 0) {
    const Animation& a = animations_[static_cast<size_t>(posed_)];
    for (size_t i = 0; i < a.parts.size() && i < rest_.size(); ++i)
      AnimationClip::Restore(rest_[i], a.parts[i].target, a.parts[i].renderer);
  }
  posed_ = playing_ = -1;
  time_ = 0;
}

const std::string& AnimationPlayer::currentAnimation() const {
  return isPlaying() ? animations_[static_cast<size_t>(playing_)].name : kNone;
}

void AnimationPlayer::Capture() {
  const Animation& a = animations_[static_cast<size_t>(playing_)];
  rest_.clear();
  // Captures every part before ApplyAt moves one, in part order, so rest_[i] belongs to parts[i].
  for (const Part& p : a.parts) rest_.push_back(AnimationClip::Capture(p.target, p.renderer));
}

void AnimationPlayer::ApplyAt(float t) {
  const Animation& a = animations_[static_cast<size_t>(playing_)];
  for (size_t i = 0; i < a.parts.size(); ++i)
    a.parts[i].clip.Apply(t, rest_[i], a.parts[i].target, a.parts[i].renderer);
}

void AnimationPlayer::OnEnable() {
  if (!playOnEnable.empty()) Play(playOnEnable, loopOnEnable);
}

void AnimationPlayer::Update() {
  if (!isPlaying()) return;
  const Animation& a = animations_[static_cast<size_t>(playing_)];
  time_ += a.realTime ? Time::unscaledDeltaTime : Time::deltaTime;
  // A loop of length 0 cannot be wrapped and ends like a single play. With length 2, time 5 shows
  // the pose at 1.
  if (loop_ && a.length > 0) {
    ApplyAt(std::fmod(time_, a.length));
    return;
  }
  ApplyAt(time_);
  if (time_ < a.length) return;
  // Done: the last pose stays until the object is switched off.
  const std::string name = a.name;
  // Cleared before the callback, so that onComplete sees a stopped player and a Play from inside
  // it is not overwritten. posed_ is kept for the later Stop.
  playing_ = -1;
  time_ = 0;
  if (onComplete) onComplete(name);
  if (deactivateOnComplete && gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void AnimationPlayer::OnDisable() { Stop(); }

}  // namespace engine
