#pragma once
#include "platform/core/Behaviour.h"

// A slow heartbeat: up to `value` and down by `difference`, half a second each way with a
// half-second hold, one beat a second, for as long as the object is active.
class Pulsate : public engine::Behaviour {
 public:
  float value = 1;
  float difference = 0.1f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Coroutine Pulse();
};
