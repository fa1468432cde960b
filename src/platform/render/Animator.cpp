/*
 * Runs one clip at a time on a single target and renderer, chosen by state name. Play captures the
 * rest pose if nothing is playing and applies the clip at time 0, Update advances it, and Stop
 * restores the rest pose. Unlike a player that holds its last pose, a state that runs out is
 * undone at once through Stop.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {
const std::string kNone;

[[maybe_unused]] const bool kReflected =
    Reflect<Animator>("Animator")
        .Getter("currentState", [](Animator* a) { return a->currentState(); })
        .Getter("isPlaying", [](Animator* a) { return a->isPlaying(); })
        .Getter("stateTime", [](Animator* a) { return a->stateTime(); })
        .Op("Play", &Animator::Play)
        .Op("Stop", &Animator::Stop);
}  // namespace

Transform* Animator::Target() { return target ? target : transform(); }

SpriteRenderer* Animator::Renderer() {
  // The result is kept in the public field, so the search is not repeated once it succeeds. If
  // nothing is found, the clip's colour channels are skipped and the next call searches again.
  if (!renderer) renderer = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
  return renderer;
}

void Animator::AddState(const std::string& name, AnimationClip clip) {
  for (auto& s : states_)
    if (s.first == name) {
      // Replacing the state that is playing takes effect at the next Update, with the time and
      // rest pose kept.
      s.second = std::move(clip);
      return;
    }
  states_.emplace_back(name, std::move(clip));
}

bool Animator::HasState(const std::string& name) const {
  for (const auto& s : states_)
    if (s.first == name) return true;
  return false;
}

void Animator::Play(const std::string& stateName) {
  int found = -1;
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].first == stateName) found = static_cast<int>(i);
  if (found < 0) {
    Log::Write("Animator on '" + gameObject()->name() + "' has no state '" + stateName + "'");
    return;
  }
  if (!isActiveAndEnabled()) return;
  // Restarting mid-state keeps the pose from before the first start.
  if (!isPlaying()) rest_ = AnimationClip::Capture(Target(), Renderer());
  playing_ = found;
  time_ = 0;
  // Shows the first pose right away instead of waiting for the next Update.
  states_[static_cast<size_t>(found)].second.Apply(0, rest_, Target(), Renderer());
}

void Animator::Stop() {
  if (!isPlaying()) return;
  playing_ = -1;
  time_ = 0;
  AnimationClip::Restore(rest_, Target(), Renderer());
}

const std::string& Animator::currentState() const {
  return isPlaying() ? states_[static_cast<size_t>(playing_)].first : kNone;
}

void Animator::Update() {
  if (!isPlaying()) return;
  const AnimationClip& clip = states_[static_cast<size_t>(playing_)].second;
  time_ += clip.realTime ? Time::unscaledDeltaTime : Time::deltaTime;
  const float length = clip.length();
  // A looping clip of length 0 falls through and ends at its first Update, which also avoids fmod
  // by zero.
  if (clip.loop && length > 0) {
    clip.Apply(std::fmod(time_, length), rest_, Target(), Renderer());
    return;
  }
  if (time_ >= length) {
    // A clip of length 1 reached at time 1.02 is never applied at its end; the rest pose replaces
    // it directly.
    Stop();
    return;
  }
  clip.Apply(time_, rest_, Target(), Renderer());
}

void Animator::OnDisable() { Stop(); }

}  // namespace engine
