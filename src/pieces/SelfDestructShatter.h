#pragma once
#include "platform/core/Behaviour.h"

// Clears away the pieces of a shattered sprite once they have fallen out of sight, then the
// holder itself when it has no pieces left. Added at run time to a holder that leaves its sprite.
class SelfDestructShatter : public engine::Behaviour {
 public:
  // Pieces below this world height are gone for good.
  static constexpr float kFloorOfTheWorld = -15.f;

  void Update() override;
};
