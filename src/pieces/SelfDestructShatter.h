#pragma once
#include "platform/core/Behaviour.h"

// Clears away the pieces of a shattered sprite once they have fallen out of sight or faded out
// (their ShardHolder's fade is over), then the holder itself when it has no pieces left, both
// back to the shard pool for the next break.
// Added at run time to a holder that leaves its sprite (a recycled holder keeps it, switched off).
class SelfDestructShatter : public engine::Behaviour {
 public:
  // Pieces below this world height are gone for good.
  static constexpr float kFloorOfTheWorld = -15.f;

  void Update() override;
};
