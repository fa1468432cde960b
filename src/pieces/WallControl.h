#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class Animator;
struct Collision2D;
}  // namespace engine

// A side wall of the board: flashes at every hit.
class WallControl : public engine::Behaviour {
 public:
  engine::Animator* anim = nullptr;

  void OnCollisionEnter2D(const engine::Collision2D& c) override;
};
