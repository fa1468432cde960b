#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

// A convex outline of 3 to 8 points in the object's space (triangle blocks). Points that are
// not convex take their convex hull; fewer than 3, more than 8 or no area are refused with a
// log line, and the collider then has no shape.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);
  void GetShape(ColliderShape& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
