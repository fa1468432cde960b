#pragma once
#include "platform/core/Behaviour.h"

// A colour button of the ball window: buys the colour it is painted in, or puts it in use.
class ClickColor : public engine::Behaviour {
 public:
  void ClickSomeColor();
};
