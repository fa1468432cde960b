#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/AnimationClip.h"

namespace engine {

class SpriteRenderer;

// Named states, each a short clip of one object's transform and sprite. Play(name) starts a
// state from its beginning, cutting short whatever was playing. When a state ends, or the
// object is switched off, the object is put back as it stood before the state started: a
// flash never leaves a piece half lit, and a pooled copy comes back clean. Looping states
// run until Stop or another Play.
class Animator : public Behaviour {
 public:
  // What the states move and colour: this object and its first sprite renderer (here or
  // below) unless set.
  Transform* target = nullptr;
  SpriteRenderer* renderer = nullptr;

  // A second state under a known name replaces the first.
  void AddState(const std::string& name, AnimationClip clip);
  bool HasState(const std::string& name) const;
  // An unknown state is logged and nothing changes; an inactive animator ignores the call.
  void Play(const std::string& stateName);
  // Back to the rest pose at once.
  void Stop();

  bool isPlaying() const { return playing_ >= 0; }
  // The state playing, or empty.
  const std::string& currentState() const;
  // Seconds into the playing state.
  float stateTime() const { return time_; }

  void Update() override;
  void OnDisable() override;

 private:
  Transform* Target();
  SpriteRenderer* Renderer();
  std::vector<std::pair<std::string, AnimationClip>> states_;
  int playing_ = -1;
  float time_ = 0;
  AnimationClip::Rest rest_;
};

}  // namespace engine
