#pragma once
#include "pieces/TurnEndPiece.h"

namespace engine {
class Collider2D;
}

// The deflector: balls that enter it are thrown upwards (the ball does that itself); one that
// a ball touched leaves the board at the end of the turn.
class ItemXoay : public TurnEndPiece {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
