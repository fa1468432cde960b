#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

namespace engine {

struct RigidbodyState;

// How a body moves.
//   Dynamic   Box2D's solver: gravity, forces, collisions (shards, confetti).
//   Kinematic moves by its velocity and where its object is put; pushes dynamic bodies.
//   Static    never moves by itself; follows its object when the object is moved.
//   Swept     balls: each fixed step the engine sweeps the body's first collider along its
//             velocity, stops at the first solid collider its layer meets, reflects the velocity
//             (no friction; bounce 1 unless the ball's material says less) and goes on with the
//             rest of the step, up to Physics2D::maxSweptImpacts impacts. A circle is exact at
//             any speed: no tunnelling. Swept bodies never touch each other, are not pushed by
//             Box2D bodies, keep their rotation, and take gravity and drag like any other.
enum class RigidbodyType2D { Dynamic, Kinematic, Static, Swept };

enum class ForceMode2D { Force, Impulse };

// The physical body of an object. Colliders on the same object (or on children without a body
// of their own) move with it. Every setting can be read and written at any time, also while
// the object is inactive and from inside contact handlers; a handler's change wins over the
// step that delivered it.
class Rigidbody2D : public Behaviour {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isSwept() const { return type_ == RigidbodyType2D::Swept; }
  // A swept body that meets nothing (the pieces of an effect): the engine moves it after the
  // others and apart from them, so coming and going never changes the order balls are moved in.
  void SetDrifting(bool on);
  bool drifting() const { return drifting_; }

  Vector2 velocity() const;
  // A non-zero velocity wakes a sleeping body.
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  // Sleeping stops the body and zeroes its velocity until it is woken or given a velocity.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  float mass() const { return mass_; }
  void SetMass(float m);  // > 0; the body's shape spreads it
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool f);
  // An unsimulated body and its colliders take no part in physics or queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool s);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // World position and z-rotation (degrees) of the body.
  Vector2 position() const;
  float rotation() const;
  // Teleports the body (and its object).
  void SetPosition(Vector2 p);

  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend class PhysicsWorld;
  friend class SweptSolver;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vector2 velocity_;
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool drifting_ = false;
  bool simulated_ = true;
  bool sleeping_ = false;
  std::unique_ptr<RigidbodyState> state_;
};

}  // namespace engine
