/*
 * Keeps a box's size and writes it out as a four-point polygon around the offset, reporting real
 * size changes to the base class.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 s) {
  if (size_ == s) return;
  size_ = s;
  ShapeChanged();
}

void BoxCollider2D::GetShape(ColliderShape& out) const {
  // A negative size gives the same box as a positive one, keeping the corners counter-clockwise.
  float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
  Vector2 o = offset();
  out.kind = ColliderShape::Kind::Polygon;
  out.count = 4;
  out.points[0] = {o.x - hx, o.y - hy};
  out.points[1] = {o.x + hx, o.y - hy};
  out.points[2] = {o.x + hx, o.y + hy};
  out.points[3] = {o.x - hx, o.y + hy};
}

}  // namespace engine
