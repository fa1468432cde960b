/*
 * Keeps a polygon outline as it was given and hands it out, moved by the collider's offset, when a
 * shape is asked for. Bad input is logged but still stored, so the count is tested again on the
 * way out.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <string>

#include "physics/PhysicsGeometry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  const int n = static_cast<int>(points.size());
  std::string who = gameObject() ? "'" + gameObject()->name() + "'" : "a new object";
  if (n < 3 || n > ColliderShape::kMaxPoints) {
    Log::Write("PolygonCollider2D on " + who + ": needs 3 to 8 points, got " + std::to_string(n));
  } else {
    // The hull is worked out on a scratch copy, only to learn whether it encloses an area; points_
    // keeps the caller's points and their order.
    b2Vec2 pts[ColliderShape::kMaxPoints];
    for (int i = 0; i < n; ++i) pts[i] = PhysicsGeometry::ToB2(points[static_cast<size_t>(i)]);
    int hn = n;
    if (!PhysicsGeometry::ConvexHull(pts, hn))
      Log::Write("PolygonCollider2D on " + who + ": the points enclose no area");
  }
  // Also reached with a bad count, which replaces the old outline and makes GetShape answer None.
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::GetShape(ColliderShape& out) const {
  const int n = static_cast<int>(points_.size());
  if (n < 3 || n > ColliderShape::kMaxPoints) {
    out.kind = ColliderShape::Kind::None;
    return;
  }
  Vector2 o = offset();
  out.kind = ColliderShape::Kind::Polygon;
  out.count = n;
  for (int i = 0; i < n; ++i) out.points[i] = points_[static_cast<size_t>(i)] + o;
}

}  // namespace engine
