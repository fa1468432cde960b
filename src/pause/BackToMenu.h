#pragma once
#include "platform/core/Behaviour.h"

// The pause panel's confirmation for leaving the level for the menu. The level in progress
// stays saved, so the next visit resumes it.
class BackToMenu : public engine::Behaviour {
 public:
  void ButtonYes();
  void ButtonNo();
};
