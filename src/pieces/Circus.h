#pragma once
#include "platform/core/Behaviour.h"

// A decoration the player can break for fun: a press on it shatters its sprite, a press of the
// secondary button (the mouse's right button) on it puts it back together.
class Circus : public engine::Behaviour {
 public:
  bool shattered = false;

  void Update() override;

 private:
  bool PointerOnSprite() const;
};
