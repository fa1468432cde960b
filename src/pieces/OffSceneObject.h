#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
}

// Switches a pooled effect (a blast, a laser beam) off by itself timeOff seconds after it
// became active, and plays the laser sound when it is a beam and sound is on.
class OffSceneObject : public engine::Behaviour {
 public:
  bool offTime = false;
  float timeOff = 0;
  bool lazer = false;
  engine::AudioSource* audioLazer = nullptr;

  void OnEnable() override;
  // Switches off at once.
  void Off();

 private:
  engine::Coroutine OffLater();
};
