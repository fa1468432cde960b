#pragma once
#include "platform/core/Vector.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// Result of a ray, box or circle cast. A miss has no collider and tests false.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vector2 point;     // where the cast shape first touches the collider
  Vector2 normal;    // surface normal at the point, towards the caster
  Vector2 centroid;  // where the cast shape's centre is at that moment (the origin for a ray)
  float distance = 0;
  float fraction = 0;  // distance / cast distance

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
