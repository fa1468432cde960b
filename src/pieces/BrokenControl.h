#pragma once
#include "platform/core/Behaviour.h"

// The broken-block effect: shows for a second of game time, then goes back to its pool.
class BrokenControl : public engine::Behaviour {
 public:
  void OnEnable() override;

 private:
  engine::Coroutine SwitchOffLater();
};
