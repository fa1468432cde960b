#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Vector.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
}  // namespace engine

// One ball of a volley: flies, bounces, lands on the floor ("bottom"), and the first ball to
// land fixes the next launch point while the others glide home to it.
class BallControll : public engine::Behaviour {
 public:
  static inline engine::Event<> eventEndTurn;
  static inline engine::Vector2 direction;
  static inline int ballEnd = 0;
  static inline int ballEndShow = 0;
  static inline engine::Vector2 posEnd{0, -5.47f};
  static inline float duplicate = 1;

  engine::Rigidbody2D* rgb = nullptr;
  float force = 24;
  engine::CircleCollider2D* circleBox = nullptr;
  bool end = false;
  int touch = 0;

  void OnEnable() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  // Subscribed to the speed-up and the recall while in flight.
  bool listening() const { return x2_.active(); }

  void IncreaVelocity();
  void BallComeBack();
  // The end-of-turn watch after a recall, run on the level controller's behalf.
  static engine::Coroutine CheckEndTurn();
  static void StartCheckEndTurn();
  engine::Coroutine MoveEnd();

  // The axis rule: every fifth contact keeps a ball from bouncing forever along one axis.
  static engine::Vector2 AxisRule(engine::Vector2 v);

 private:
  void StopListening();
  void Land();
  void HomeTest();
  void StartGlide();
  engine::CoroutineHandle glide_;
  engine::Subscription x2_, comeBack_;
};
