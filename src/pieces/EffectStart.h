#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class AnimationPlayer;
}

// The level-start burst: plays its animation once when it becomes active and goes back to
// its pool two seconds later.
class EffectStart : public engine::Behaviour {
 public:
  engine::AnimationPlayer* skeletonAnimation = nullptr;
  std::string anim;

  void OnEnable() override;

 private:
  engine::Coroutine OffLater();
};
