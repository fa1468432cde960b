#pragma once
#include "platform/core/Vector.h"

namespace engine {

// The outline of a collider in its object's own space (offset applied, scale not yet):
// a circle, or a convex polygon of 3 to 8 points.
struct ColliderShape {
  static constexpr int kMaxPoints = 8;
  enum class Kind { None, Circle, Polygon };
  Kind kind = Kind::None;
  Vector2 center;  // circle
  float radius = 0;
  Vector2 points[kMaxPoints];  // polygon
  int count = 0;
};

}  // namespace engine
