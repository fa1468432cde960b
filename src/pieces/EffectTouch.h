#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class SpriteRenderer;
}

// The flash a block shows when it is hit: white for a moment, then it grows to 1.7 times its
// size while it fades out over timeDuration, and goes back to its pool.
class EffectTouch : public engine::Behaviour {
 public:
  engine::SpriteRenderer* spriteRenderer = nullptr;
  float timeDuration = 1;
  float colora = 1;
  float scale = 1;
  // The block that placed it: a block keeps one flash at a time and restarts it on a new hit.
  const void* litBy = nullptr;

  void OnEnable() override;

 private:
  engine::Coroutine Flash();
};
