#pragma once
#include "platform/core/Behaviour.h"

// The rate button of the rating prompt: the store page of this game, then the prompt closes.
class ReviewWindow : public engine::Behaviour {
 public:
  void Click();
};
