#pragma once
#include "platform/core/Behaviour.h"

// The deflector's spinning inner part: 800 degrees a second, counterclockwise.
class InsideItemXoay : public engine::Behaviour {
 public:
  void Update() override;
};
