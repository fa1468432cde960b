/*
 * Supplies a circle outline from radius and offset; a changed radius goes through ShapeChanged,
 * and a negative one counts as positive.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float r) {
  if (radius_ == r) return;
  radius_ = r;
  ShapeChanged();
}

void CircleCollider2D::GetShape(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Circle;
  out.center = offset();
  out.radius = std::fabs(radius_);
}

}  // namespace engine
