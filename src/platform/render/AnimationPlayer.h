#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/AnimationClip.h"

namespace engine {

class SpriteRenderer;

// Plays named animations made of several parts, each part a clip of one object of the tree
// (a small stand-in for a skeletal runtime: parts are the bones). An animation plays once or
// loops; at the end of a single play `onComplete` runs and, if asked, the object switches
// itself off. Switching the object off puts every part back as it stood before the play.
class AnimationPlayer : public Behaviour {
 public:
  struct Part {
    Transform* target = nullptr;         // this object when not set
    SpriteRenderer* renderer = nullptr;  // none: the clip's colour channels do nothing
    AnimationClip clip;
  };

  // Played every time the object becomes active; empty: nothing.
  std::string playOnEnable;
  bool loopOnEnable = false;
  // At the end of a single play.
  bool deactivateOnComplete = false;
  std::function<void(const std::string&)> onComplete;

  // A second animation under a known name replaces the first.
  void AddAnimation(const std::string& name, std::vector<Part> parts);
  bool HasAnimation(const std::string& name) const;
  // Starts `name` from its beginning, cutting short what was playing. Unknown names are
  // logged and give false; so does an inactive player.
  bool Play(const std::string& name, bool loop = false);
  // Every part back as it stood before the last play, whether it is still playing or done.
  void Stop();

  bool isPlaying() const { return playing_ >= 0; }
  const std::string& currentAnimation() const;
  float time() const { return time_; }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Animation {
    std::string name;
    std::vector<Part> parts;
    float length = 0;
    bool realTime = false;
  };
  void Capture();
  void ApplyAt(float t);
  std::vector<Animation> animations_;
  std::vector<AnimationClip::Rest> rest_;
  int playing_ = -1;  // advancing
  int posed_ = -1;    // whose pose is on the parts (playing, or finished and holding)
  bool loop_ = false;
  float time_ = 0;
};

}  // namespace engine
