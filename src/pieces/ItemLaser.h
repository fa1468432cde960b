#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

// A laser piece: every ball through it fires a beam along its row, its column or both, and a
// laser that fired leaves the board at the end of the turn. One that no ball touched stays.
class ItemLaser : public engine::Behaviour {
 public:
  engine::Animator* anim = nullptr;
  bool horizontal = false;
  bool vertical = false;
  bool cross = false;
  bool active = false;  // fired this turn
  int stt = 0;          // cell index

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void EndTurn();

  bool listening() const { return listening_; }

 private:
  void Listen();
  void StopListening();
  void FireRow();
  void FireColumn();
  engine::Event<>::Token endTurnToken_ = 0;
  bool listening_ = false;
};
