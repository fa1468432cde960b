#pragma once
// Engine-internal geometry helpers between colliders, transforms and Box2D shapes.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "physics/ColliderState.h"
#include "platform/core/Vector.h"

namespace engine {

class Collider2D;
class Transform;

class PhysicsGeometry {
 public:
  static b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
  static Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
  // Position and z-rotation of an object in the world.
  static b2Transform WorldTransform(const Transform& t);
  // The collider's outline, scaled and placed by its object, in the frame `bodyXf`.
  // A degenerate outline (no area, or scaled to nothing) gives Kind::None.
  static void BuildLocalShape(const Collider2D& c, const b2Transform& bodyXf, LocalShape& out);
  // Replaces `pts` by its convex hull (counter-clockwise); false when it has no area.
  static bool ConvexHull(b2Vec2* pts, int& count);
  // Box2D's distance proxy without the polygon skin: shapes at their true outline.
  static void MakeProxy(const b2Shape* s, b2DistanceProxy& proxy);
  // Outlines cross by more than this to overlap: touching, or rounding in a grid of shapes laid
  // edge to edge, is not overlapping.
  static constexpr float kOverlapSlop = 1e-3f;
  // True outlines (no Box2D skin) overlap by more than kOverlapSlop.
  static bool Overlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb);
  // What Overlap says of a circle (centre c, radius r) and a polygon with the exact box `box`,
  // when the box alone settles it: 1 they overlap, 0 they do not, -1 ask Overlap. A circle well
  // clear of the box is clear of the polygon; when the polygon is its box (`outlineIsBox`), one
  // well inside its reach overlaps it.
  static int CircleOverlapsBox(b2Vec2 c, float r, const b2AABB& box, bool outlineIsBox);
  // First moment in [0, 1] at which a circle (centre c, radius r) moved by d meets `shape` while
  // closing in on it: the path against the shape grown by r (edges pushed out, corners rounded).
  // A circle already pressing into the shape and still closing in meets it at 0; one whose centre
  // is inside it never does (it is let out). `normal` points from the shape towards the circle.
  static bool CircleTimeOfImpact(b2Vec2 c, float r, b2Vec2 d, const b2Shape* shape, const b2Transform& xf,
                                 float& t, b2Vec2& normal);
  // Box around the true outline. Inline: the swept solver asks twice a leg.
  static b2AABB ExactAABB(const b2Shape* s, const b2Transform& xf);
  static b2AABB Union(const b2AABB& a, const b2AABB& b);
};

inline b2AABB PhysicsGeometry::ExactAABB(const b2Shape* s, const b2Transform& xf) {
  b2AABB box;
  if (s->GetType() == b2Shape::e_circle) {
    auto* c = static_cast<const b2CircleShape*>(s);
    b2Vec2 p = b2Mul(xf, c->m_p);
    box.lowerBound = p - b2Vec2(c->m_radius, c->m_radius);
    box.upperBound = p + b2Vec2(c->m_radius, c->m_radius);
    return box;
  }
  auto* poly = static_cast<const b2PolygonShape*>(s);
  b2Vec2 lo = b2Mul(xf, poly->m_vertices[0]), hi = lo;
  for (int i = 1; i < poly->m_count; ++i) {
    b2Vec2 v = b2Mul(xf, poly->m_vertices[i]);
    lo = b2Min(lo, v);
    hi = b2Max(hi, v);
  }
  box.lowerBound = lo;
  box.upperBound = hi;
  return box;
}

inline b2AABB PhysicsGeometry::Union(const b2AABB& a, const b2AABB& b) {
  b2AABB u;
  u.Combine(a, b);
  return u;
}

}  // namespace engine
