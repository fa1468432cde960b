#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

// A special piece that leaves the board at the end of a turn in which a ball touched it (the
// lasers and the deflector). It listens to the ball side's end of turn while it is on the
// board; one that no ball touched stays for the next turn.
class TurnEndPiece : public engine::Behaviour {
 public:
  bool active = false;  // touched this turn
  int stt = 0;          // cell index

  void OnEnable() override;
  void EndTurn();

  bool listening() const { return endTurn_.active(); }

 private:
  engine::Subscription endTurn_;
};
