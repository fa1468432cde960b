#pragma once
#include "platform/core/Behaviour.h"

// The pause panel's confirmation for restarting the level from its first row.
class BackToRetry : public engine::Behaviour {
 public:
  void ButYes();
  void ButNo();
};
