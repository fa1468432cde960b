#pragma once
#include "platform/core/Behaviour.h"

// The level-end panel: stars, rewards, next, retry and menu.
class ControlEndgame : public engine::Behaviour {
 public:
  static inline ControlEndgame* instance = nullptr;
  // The panel shows a won level.
  static inline bool win = false;
  // A win found on pause or quit: best stars stored and the win events sent, no panel.
  static void SetEndGame();
};
