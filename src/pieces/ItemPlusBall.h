#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class Collider2D;
}

// The extra-ball piece: the first ball through it gives the player one more ball, at once
// and for good, and the piece leaves the board.
class ItemPlusBall : public engine::Behaviour {
 public:
  bool active = false;  // used up
  int stt = 0;          // cell index

  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
