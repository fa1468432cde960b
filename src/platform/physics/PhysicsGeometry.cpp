#include "physics/PhysicsGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"

namespace engine {

// Drops z and scale, which b2Transform cannot hold, and turns degrees into radians.
b2Transform PhysicsGeometry::WorldTransform(const Transform& t) {
  Vector3 p = t.position();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(t.rotation() * Mathf::Deg2Rad));
}

// Builds the hull by the monotone chain method and writes it back counterclockwise. On false,
// `pts` and `count` are unchanged. Input beyond kMaxPoints is ignored.
bool PhysicsGeometry::ConvexHull(b2Vec2* pts, int& count) {
  // Weld near points the way Box2D does, so what passes here also passes b2PolygonShape::Set.
  const float weld = 0.5f * b2_linearSlop;
  b2Vec2 in[ColliderShape::kMaxPoints];
  int n = 0;
  for (int i = 0; i < count && i < ColliderShape::kMaxPoints; ++i) {
    bool unique = true;
    for (int j = 0; j < n; ++j)
      if (b2DistanceSquared(pts[i], in[j]) < weld * weld) unique = false;
    if (unique) in[n++] = pts[i];
  }
  if (n < 3) return false;
  // The chain walks need points ordered by x, then by y.
  std::sort(in, in + n, [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Both chains share this array and the start point is entered twice, so it needs more room than
  // the input.
  b2Vec2 hull[2 * ColliderShape::kMaxPoints];
  int k = 0;
  auto cross = [](b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); };
  // Lower chain, left to right. A point that makes a right turn or lies on a straight line is
  // dropped: (0,0), (1,0), (2,0), (1,1) loses (1,0).
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], in[i]) <= 0) --k;
    hull[k++] = in[i];
  }
  // Upper chain, right to left. `lower` stops the popping from eating into the finished lower
  // chain.
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], in[i]) <= 0) --k;
    hull[k++] = in[i];
  }
  // The last entry repeats the first, so it is not counted.
  int hn = k - 1;
  if (hn < 3) return false;
  float area = 0;
  for (int i = 0; i < hn; ++i) area += b2Cross(hull[i], hull[(i + 1) % hn]);
  // The sum of cross products is twice the area: a unit square sums to 2 and has area 1. Slivers
  // are refused here.
  if (area * 0.5f < 1e-6f) return false;
  for (int i = 0; i < hn; ++i) pts[i] = hull[i];
  count = hn;
  return true;
}

void PhysicsGeometry::BuildLocalShape(const Collider2D& c, const b2Transform& bodyXf, LocalShape& out) {
  ColliderShape s;
  c.GetShape(s);
  // Stays None on the paths that fail, so a polygon that cannot form a hull leaves the collider
  // without a shape.
  out.kind = ColliderShape::Kind::None;
  const Transform& t = *c.transform();
  // The object's affine map from three points: cheaper than one walk up the tree per point.
  Vector2 o = t.TransformPoint({0, 0});
  // The images of the two unit axes, carrying rotation and scale. `place` combines them to map a
  // point to the world and then into the body's frame.
  Vector2 ex = t.TransformPoint({1, 0}) - o, ey = t.TransformPoint({0, 1}) - o;
  auto place = [&](Vector2 p) {
    Vector2 w = o + ex * p.x + ey * p.y;
    return b2MulT(bodyXf, b2Vec2(w.x, w.y));
  };
  if (s.kind == ColliderShape::Kind::Circle) {
    // A circle cannot become an ellipse, so the larger axis decides: radius 0.5 under scale (2, 1)
    // becomes 1.
    float scale = std::max(ex.magnitude(), ey.magnitude());
    out.circle.m_p = place(s.center);
    out.circle.m_radius = std::fabs(s.radius) * scale;
    out.kind = ColliderShape::Kind::Circle;
  } else if (s.kind == ColliderShape::Kind::Polygon) {
    b2Vec2 pts[ColliderShape::kMaxPoints];
    int n = std::min(s.count, ColliderShape::kMaxPoints);
    for (int i = 0; i < n; ++i) pts[i] = place(s.points[i]);
    if (!ConvexHull(pts, n)) return;
    out.polygon.Set(pts, n);
    out.kind = ColliderShape::Kind::Polygon;
  }
}

// The proxy points into the shape's own vertices, so the shape must outlive it. Circles keep their
// radius, since it is their real size.
void PhysicsGeometry::MakeProxy(const b2Shape* s, b2DistanceProxy& proxy) {
  proxy.Set(s, 0);
  if (s->GetType() == b2Shape::e_polygon) proxy.m_radius = 0;
}

namespace {
// Signed gap of convex polygon B from the face planes of A; below zero they interpenetrate.
float MaxSeparation(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b,
                    const b2Transform& xb) {
  b2Vec2 vb[b2_maxPolygonVertices];
  for (int j = 0; j < b.m_count; ++j) vb[j] = b2Mul(xb, b.m_vertices[j]);
  float best = -b2_maxFloat;
  for (int i = 0; i < a.m_count; ++i) {
    b2Vec2 n = b2Mul(xa.q, a.m_normals[i]);
    b2Vec2 v = b2Mul(xa, a.m_vertices[i]);
    float sep = b2_maxFloat;
    // The lowest vertex of B over this face is its gap. The largest gap over all faces wins, since
    // one separating face is enough. Unit boxes 0.9 apart along x give 0.4 - 0.5 = -0.1.
    for (int j = 0; j < b.m_count; ++j) sep = std::min(sep, b2Dot(n, vb[j] - v));
    best = std::max(best, sep);
  }
  return best;
}

bool CircleOverlapsPolygon(const b2CircleShape& c, const b2Transform& xc, const b2PolygonShape& p,
                           const b2Transform& xp) {
  b2DistanceInput in;
  in.proxyA.Set(&p, 0);
  in.proxyA.m_radius = 0;
  b2Vec2 center = c.m_p;
  // The circle enters as a bare point and its radius is compared afterwards. `center` must stay
  // alive through the b2Distance call.
  in.proxyB.Set(&center, 1, 0);
  in.transformA = xp;
  in.transformB = xc;
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  if (out.distance <= 0) return true;  // the centre is inside
  return out.distance < c.m_radius - PhysicsGeometry::kOverlapSlop;
}
}  // namespace

bool PhysicsGeometry::Overlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b,
                              const b2Transform& xb) {
  const bool ca = a->GetType() == b2Shape::e_circle, cb = b->GetType() == b2Shape::e_circle;
  if (ca && cb) {
    auto* p = static_cast<const b2CircleShape*>(a);
    auto* q = static_cast<const b2CircleShape*>(b);
    float d = b2Distance(b2Mul(xa, p->m_p), b2Mul(xb, q->m_p));
    return d < p->m_radius + q->m_radius - kOverlapSlop;
  }
  if (ca)
    return CircleOverlapsPolygon(*static_cast<const b2CircleShape*>(a), xa,
                                 *static_cast<const b2PolygonShape*>(b), xb);
  if (cb)
    return CircleOverlapsPolygon(*static_cast<const b2CircleShape*>(b), xb,
                                 *static_cast<const b2PolygonShape*>(a), xa);
  auto* p = static_cast<const b2PolygonShape*>(a);
  auto* q = static_cast<const b2PolygonShape*>(b);
  // Both directions are needed: a pair may be separated by a face of the second polygon while no
  // face of the first one separates it.
  return MaxSeparation(*p, xa, *q, xb) < -kOverlapSlop && MaxSeparation(*q, xb, *p, xa) < -kOverlapSlop;
}

int PhysicsGeometry::CircleOverlapsBox(b2Vec2 c, float r, const b2AABB& box, bool outlineIsBox) {
  // Box2D's distance between a point and a polygon is off by rounding only, far less than this.
  const float sure = 1e-4f + 1e-5f * (std::fabs(c.x) + std::fabs(c.y));
  const float gx = std::max({box.lowerBound.x - c.x, c.x - box.upperBound.x, 0.f});
  const float gy = std::max({box.lowerBound.y - c.y, c.y - box.upperBound.y, 0.f});
  const float gap2 = gx * gx + gy * gy;  // the centre's distance to the box, squared
  const float reach = r - kOverlapSlop;  // Overlap: nearer than this, or the centre inside
  const float clear = std::max(reach, 0.f) + sure;
  if (gap2 > clear * clear) return 0;
  // The exact test may see a centre just inside the outline as just outside it: only a circle
  // reaching well past that is sure to overlap.
  if (!outlineIsBox || reach < 3 * sure) return -1;
  return gap2 < (reach - sure) * (reach - sure) ? 1 : -1;
}

bool PhysicsGeometry::CircleTimeOfImpact(b2Vec2 c, float r, b2Vec2 d, const b2Shape* shape,
                                         const b2Transform& xf, float& t, b2Vec2& normal) {
  // Work in the shape's frame.
  const b2Vec2 p = b2MulT(xf, c), v = b2MulT(xf.q, d);
  const float vv = b2Dot(v, v);
  if (vv <= 0) return false;
  float best = 2.f;
  b2Vec2 bestN(0, 0);
  // The moving centre against a disc of radius R about q: the entering root, if closing in.
  auto disc = [&](b2Vec2 q, float R) {
    b2Vec2 m = p - q;
    float b = b2Dot(m, v), cc = b2Dot(m, m) - R * R;
    if (b >= 0) return;  // not closing in
    if (cc <= 0) {       // already touching or pressing in
      float len = m.Length();
      if (len > 0 && 0 < best) {
        best = 0;
        bestN = (1.f / len) * m;
      }
      return;
    }
    float discriminant = b * b - vv * cc;
    if (discriminant < 0) return;
    float root = (-b - std::sqrt(discriminant)) / vv;
    if (root >= 0 && root <= 1 && root < best) {
      best = root;
      bestN = (1.f / R) * (m + root * v);
    }
  };
  if (shape->GetType() == b2Shape::e_circle) {
    auto* circle = static_cast<const b2CircleShape*>(shape);
    disc(circle->m_p, circle->m_radius + r);
  } else {
    auto* poly = static_cast<const b2PolygonShape*>(shape);
    const int n = poly->m_count;
    bool inside = true;
    for (int i = 0; i < n; ++i) {
      const b2Vec2 a = poly->m_vertices[i], b = poly->m_vertices[i + 1 < n ? i + 1 : 0],
                   nrm = poly->m_normals[i];
      const float s = b2Dot(p - a, nrm);  // the centre's height over this face
      if (s > 0) inside = false;
      const float vn = b2Dot(v, nrm);
      if (vn >= 0) continue;  // moving along or away from this face
      const b2Vec2 e = b - a;
      if (s - r <= 0) {
        // Within reach of the face line already: pressing into the face itself counts at 0.
        const float u = b2Dot(p - a, e);
        if (s > 0 && u >= 0 && u <= b2Dot(e, e) && 0 < best) {
          best = 0;
          bestN = nrm;
        }
        continue;
      }
      const float root = (s - r) / -vn;
      if (root > 1 || root >= best) continue;
      const float u = b2Dot(p + root * v - a, e);
      if (u < 0 || u > b2Dot(e, e)) continue;  // past the face's ends: a corner's business
      best = root;
      bestN = nrm;
    }
    if (inside) return false;
    for (int i = 0; i < n; ++i) disc(poly->m_vertices[i], r);
  }
  if (best > 1) return false;
  t = best;
  normal = b2Mul(xf.q, bestN);
  return true;
}

}  // namespace engine
