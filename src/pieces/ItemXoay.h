#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace engine {
class Collider2D;
}

// The deflector: balls that enter it are thrown upwards (the ball does that itself); one that
// a ball touched leaves the board at the end of the turn.
class ItemXoay : public engine::Behaviour {
 public:
  bool active = false;  // touched this turn
  int stt = 0;          // cell index

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void EndTurn();

  bool listening() const { return listening_; }

 private:
  void Listen();
  void StopListening();
  engine::Event<>::Token endTurnToken_ = 0;
  bool listening_ = false;
};
