#pragma once
#include "pieces/TurnEndPiece.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

// A laser piece: every ball through it fires a beam along its row, its column or both, and a
// laser that fired leaves the board at the end of the turn. One that no ball touched stays.
class ItemLaser : public TurnEndPiece {
 public:
  engine::Animator* anim = nullptr;
  bool horizontal = false;
  bool vertical = false;
  bool cross = false;

  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void FireRow();
  void FireColumn();
};
