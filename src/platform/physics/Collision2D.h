#pragma once
#include "platform/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// A contact as delivered to OnCollisionEnter2D of one of the two objects. The pointers are
// valid for the duration of the call.
struct Collision2D {
  Collider2D* collider = nullptr;         // the other object's collider
  Collider2D* otherCollider = nullptr;    // this object's own collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body, if any
  Rigidbody2D* otherRigidbody = nullptr;  // this collider's body, if any
  GameObject* gameObject = nullptr;       // the other object
  Transform* transform = nullptr;         // the other object's transform
  Vector2 relativeVelocity;               // velocity of the other body relative to this one
  int contactCount = 0;
  ContactPoint2D contacts[2];

  const ContactPoint2D& GetContact(int i) const { return contacts[i < 0 ? 0 : (i > 1 ? 1 : i)]; }
  Vector2 point() const { return contacts[0].point; }
  Vector2 normal() const { return contacts[0].normal; }
};

}  // namespace engine
