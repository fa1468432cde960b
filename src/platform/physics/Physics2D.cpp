/*
 * Answers ray, shape-cast and overlap queries against two sets of colliders: Box2D fixtures, and
 * the colliders of swept bodies, which Box2D's world does not hold. The public calls build a Hits
 * collector or a query shape and pass it to Ray, Cast or Overlaps, which sync transforms first and
 * then test the colliders that Accept lets through. Hits keeps the nearest hit or appends to the
 * caller's list, and that list is unsorted and may hold repeats until Finish has run. The layer
 * calls check their layer numbers and then read or change the matrix in PhysicsWorld.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "physics/ColliderState.h"
#include "physics/PhysicsGeometry.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidbodyState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {
using G = PhysicsGeometry;

// Guards the shifts and array rows that take a layer number: a value such as 32 would shift past
// the end of a 32-bit mask. Refusal is logged under the public method's name in `what`.
bool ValidLayer(int layer, const char* what) {
  if (layer >= 0 && layer < 32) return true;
  Log::Write(std::string("Physics2D.") + what + ": layer " + std::to_string(layer) + " is not 0 to 31");
  return false;
}

// The layer is read from the GameObject rather than from the collider's cached copy. With the mask
// ~4, layer 2 gives bit 0 and is refused, while layer 3 gives 1 and passes. The & 31 keeps the
// shift defined whatever the layer holds.
bool Accept(const Collider2D& c, int mask) {
  if (!PhysicsWorld::Simulated(c)) return false;
  if (!((static_cast<uint32_t>(mask) >> (c.gameObject()->layer() & 31)) & 1u)) return false;
  return !c.isTrigger() || Physics2D::queriesHitTriggers;
}

// Every accepted collider whose box meets `box`: Box2D's fixtures through its broad phase,
// swept bodies (not in Box2D's world) one by one.
template <typename F>
void ForEachNear(PhysicsWorld& w, const b2AABB& box, int mask, F&& visit) {
  struct Callback final : b2QueryCallback {
    F* visit;
    int mask;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = PhysicsWorld::ColliderOf(f);
      if (c && Accept(*c, mask)) (*visit)(*c, f->GetShape(), f->GetBody()->GetTransform());
      // True tells Box2D to go on; false would end the query at the first fixture.
      return true;
    }
  } cb;
  cb.visit = &visit;
  cb.mask = mask;
  w.world().QueryAABB(&cb, box);
  for (Rigidbody2D* rb : w.swept())
    for (Collider2D* c : PhysicsWorld::StateOf(*rb).colliders) {
      if (!Accept(*c, mask)) continue;
      const b2Shape* s = PhysicsWorld::StateOf(*c).shape.get();
      b2Transform xf = w.BodyTransform(*c);
      // Swept bodies have no broad phase, so their boxes are tested here. Box2D's own boxes carry
      // a margin, so a visited fixture may still lie just outside `box` and the visitor must do
      // the precise test.
      if (b2TestOverlap(G::ExactAABB(s, xf), box)) visit(*c, s, xf);
    }
}

// A point query passes b2_epsilon as `r`, which gives the broad phase a tiny box around the point
// instead of an empty one.
b2AABB Around(b2Vec2 p, float r) {
  b2AABB box;
  box.lowerBound = p - b2Vec2(r, r);
  box.upperBound = p + b2Vec2(r, r);
  return box;
}

float CastLength(float distance) {
  // Written as a negated comparison because NaN > 0 is false, so NaN ends up here with zero and
  // negative lengths. Infinity passes and is cut to MaxCastDistance below.
  if (!(distance > 0)) return 0;  // also NaN
  return std::min(distance, Physics2D::MaxCastDistance);
}

// Gathers hits: all of them, or only the nearest.
struct Hits {
  // `dir` is a unit vector or zero, and `length` is the cut cast length, so fraction * length is a
  // world distance: fraction 0.25 of a 1000 unit cast is 250.
  Vector2 origin, dir;
  float length = 0;
  bool all = false;
  // Owned by the caller and used when `all` is set; it must outlive the cast.
  std::vector<RaycastHit2D>* out = nullptr;
  RaycastHit2D best;
  void Add(Collider2D& c, float fraction, b2Vec2 point, b2Vec2 normal, bool ray) {
    RaycastHit2D h;
    h.collider = &c;
    h.rigidbody = c.attachedRigidbody();
    h.transform = c.transform();
    h.point = G::FromB2(point);
    h.normal = G::FromB2(normal);
    h.fraction = fraction;
    h.distance = fraction * length;
    // For a ray the centroid is the hit point itself. For a moved shape it is where the shape's
    // origin stands at impact.
    h.centroid = ray ? h.point : origin + dir * h.distance;
    if (all) {
      out->push_back(h);
    } else if (!best || h.fraction < best.fraction) {
      best = h;
    }
  }
  int Finish() {
    if (!all) return best ? 1 : 0;
    // Insertion sort: stable, in place, and the lists are short.
    auto& v = *out;
    for (size_t i = 1; i < v.size(); ++i)
      for (size_t j = i; j > 0 && v[j].fraction < v[j - 1].fraction; --j) std::swap(v[j], v[j - 1]);
    // A ray starting on an outline can find a collider twice: keep the nearest.
    size_t n = 0;
    // Compacts in place: after sorting, A at 0, A at 0, B at 0.2 becomes A, B. Since the list is
    // sorted, the first entry kept for a collider is its nearest.
    for (size_t i = 0; i < out->size(); ++i) {
      bool seen = false;
      for (size_t j = 0; j < n && !seen; ++j) seen = (*out)[j].collider == (*out)[i].collider;
      if (!seen) (*out)[n++] = (*out)[i];
    }
    out->resize(n);
    return static_cast<int>(n);
  }
};

// Expects hits.dir to be a unit vector. Raycast and RaycastAll return before this call when the
// direction is zero.
void Ray(Hits& hits, int mask) {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.SyncTransforms();
  b2Vec2 p1 = G::ToB2(hits.origin), dir = G::ToB2(hits.dir);
  if (Physics2D::queriesStartInColliders)
    ForEachNear(w, Around(p1, b2_epsilon), mask, [&](Collider2D& c, const b2Shape* s, const b2Transform& xf) {
      // Box2D's ray test gives no hit for a ray that starts inside a shape, so such colliders are
      // found by a point test. They get fraction 0 and a normal facing back along the ray, as
      // there is no surface to take one from.
      if (s->TestPoint(xf, p1)) hits.Add(c, 0, p1, -dir, true);
    });
  // Box2D's RayCast needs two distinct end points, so a zero length ray ends after the point test.
  if (hits.length <= 0) return;
  b2Vec2 p2 = p1 + hits.length * dir;
  struct Callback final : b2RayCastCallback {
    Hits* hits;
    int mask;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = PhysicsWorld::ColliderOf(f);
      // Returning -1 makes Box2D ignore this fixture and carry on with the ray unchanged.
      if (!c || !Accept(*c, mask)) return -1;
      hits->Add(*c, fraction, point, normal, true);
      // Returning 1 keeps the full ray so that further colliders are found; returning the fraction
      // clips the ray there, so later fixtures can only be nearer.
      return hits->all ? 1.f : fraction;
    }
  } cb;
  cb.hits = &hits;
  cb.mask = mask;
  w.world().RayCast(&cb, p1, p2);
  // Swept bodies are tested against the full segment. Hits::Add sorts out whether they beat a
  // nearer Box2D hit.
  b2RayCastInput in;
  in.p1 = p1;
  in.p2 = p2;
  in.maxFraction = 1;
  for (Rigidbody2D* rb : w.swept())
    for (Collider2D* c : PhysicsWorld::StateOf(*rb).colliders) {
      if (!Accept(*c, mask)) continue;
      b2RayCastOutput out;
      if (PhysicsWorld::StateOf(*c).shape.get()->RayCast(&out, in, w.BodyTransform(*c), 0))
        hits.Add(*c, out.fraction, p1 + out.fraction * (p2 - p1), out.normal, true);
    }
}

// Moves the query shape `q` (placed at the origin) along the cast.
void Cast(Hits& hits, const b2Shape& q, int mask) {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.SyncTransforms();
  b2Transform xf0(G::ToB2(hits.origin), b2Rot(0));
  b2Vec2 move = hits.length * G::ToB2(hits.dir);
  b2Transform xf1(xf0.p + move, xf0.q);
  // The union of the start and end boxes covers the whole path, since the shape moves in a
  // straight line without turning. A diagonal cast therefore visits many colliders it never
  // touches.
  b2AABB box = G::Union(G::ExactAABB(&q, xf0), G::ExactAABB(&q, xf1));
  b2Vec2 back = -G::ToB2(hits.dir);
  ForEachNear(w, box, mask, [&](Collider2D& c, const b2Shape* s, const b2Transform& xf) {
    if (G::Overlap(&q, xf0, s, xf)) {
      // A collider overlapped at the start is left out of the cast altogether when the setting is
      // off, even if the shape would leave it and press in again.
      if (!Physics2D::queriesStartInColliders) return;
      b2DistanceInput din;
      G::MakeProxy(&q, din.proxyA);
      G::MakeProxy(s, din.proxyB);
      din.transformA = xf0;
      din.transformB = xf;
      din.useRadii = true;
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput dout;
      // There is no time of impact at the start, so b2Distance supplies a point for the hit and
      // `back` stands in for the normal.
      b2Distance(&dout, &cache, &din);
      hits.Add(c, 0, dout.pointB, back, false);
      return;
    }
    // With no movement the start overlap was the whole question.
    if (hits.length <= 0) return;
    if (q.GetType() == b2Shape::e_circle) {
      auto& circle = static_cast<const b2CircleShape&>(q);
      float t;
      b2Vec2 n;
      if (!G::CircleTimeOfImpact(xf0.p, circle.m_radius, move, s, xf, t, n)) return;
      // The centre at impact, stepped back by the radius, is the point touched. Radius 0.5 moving
      // (10, 0) from the origin to a wall at x = 3 gives t = 0.25 and normal (-1, 0), so the point
      // is 2.5 + 0.5 = 3.
      hits.Add(c, t, xf0.p + t * move - circle.m_radius * n, n, false);
      return;
    }
    b2ShapeCastInput in;
    G::MakeProxy(s, in.proxyA);
    // The collider is the fixed shape A and the query is the moving shape B, so the resulting
    // point and normal belong to the collider.
    G::MakeProxy(&q, in.proxyB);
    in.transformA = xf;
    in.transformB = xf0;
    in.translationB = move;
    b2ShapeCastOutput out;
    // A normal that does not oppose the movement means the box slides along the collider or leaves
    // it, which is not an impact.
    if (!b2ShapeCast(&out, &in) || b2Dot(out.normal, move) >= 0) return;
    b2Vec2 point = out.point;
    // b2ShapeCast gives polygons a skin of b2_polygonRadius even when the proxy's radius is 0, so
    // the point is pulled back onto the real face.
    if (s->GetType() == b2Shape::e_polygon) point -= b2_polygonRadius * out.normal;
    hits.Add(c, out.lambda, point, out.normal, false);
  });
}

b2PolygonShape QueryBox(Vector2 size, float angle) {
  b2PolygonShape box;
  // Negative sizes count by their magnitude. The lower limit keeps a flat box from collapsing:
  // size (0, 2) gets half extents 0.0005 and 1.
  float hx = std::max(std::fabs(size.x) * 0.5f, 0.0005f), hy = std::max(std::fabs(size.y) * 0.5f, 0.0005f);
  box.SetAsBox(hx, hy, b2Vec2(0, 0), angle * Mathf::Deg2Rad);
  return box;
}

b2CircleShape QueryCircle(float radius) {
  b2CircleShape c;
  c.m_radius = std::max(0.f, radius);
  return c;
}

// A zero direction yields length 0. Clearing `out` here means that callers which return early
// still leave an empty list.
Hits MakeHits(Vector2 origin, Vector2 direction, float distance, bool all, std::vector<RaycastHit2D>* out) {
  Hits h;
  h.origin = origin;
  h.dir = direction.normalized();
  h.length = h.dir == Vector2{} ? 0.f : CastLength(distance);
  h.all = all;
  h.out = out;
  if (out) out->clear();
  return h;
}

template <typename Test>
void Overlaps(const b2AABB& box, int mask, Test&& test, std::vector<Collider2D*>* all, Collider2D** first) {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.SyncTransforms();
  ForEachNear(w, box, mask, [&](Collider2D& c, const b2Shape* s, const b2Transform& xf) {
    if (!test(s, xf)) return;
    if (all) all->push_back(&c);
    // The first collider in visiting order, which is not necessarily the nearest. The search goes
    // on after it, whether or not `all` is given.
    if (first && !*first) *first = &c;
  });
}
}  // namespace

// ---- settings ----

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  uint32_t mask = w.LayerMask(a);
  // Changes one bit of layer a's row and keeps the rest. SetLayerMask mirrors the change into
  // layer b's row, so the order of a and b does not matter.
  mask = ignore ? (mask & ~(1u << b)) : (mask | (1u << b));
  w.SetLayerMask(a, mask);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  // A refused layer reads as not ignored.
  if (!ValidLayer(a, "GetIgnoreLayerCollision") || !ValidLayer(b, "GetIgnoreLayerCollision")) return false;
  return !PhysicsWorld::Get().LayersCollide(a, b);
}

int Physics2D::GetLayerCollisionMask(int layer) {
  if (!ValidLayer(layer, "GetLayerCollisionMask")) return 0;
  return static_cast<int>(PhysicsWorld::Get().LayerMask(layer));
}

void Physics2D::SetLayerCollisionMask(int layer, int mask) {
  if (!ValidLayer(layer, "SetLayerCollisionMask")) return;
  PhysicsWorld::Get().SetLayerMask(layer, static_cast<uint32_t>(mask));
}

void Physics2D::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

void Physics2D::ResetSettings() {
  gravity = {0, -9.81f};
  queriesHitTriggers = true;
  queriesStartInColliders = true;
  maxSweptImpacts = 8;
  velocityIterations = 8;
  positionIterations = 3;
  PhysicsWorld& w = PhysicsWorld::Get();
  // Restores collisions between all layers. Rows that are already full cost little, because
  // SetLayerMask returns early when nothing changes.
  for (int l = 0; l < 32; ++l) w.SetLayerMask(l, ~0u);
}

// ---- casts ----

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  Hits h = MakeHits(origin, direction, distance, false, nullptr);
  // A ray without direction is a miss even when it starts inside a collider. The box and circle
  // casts have no such exit and still report what they overlap.
  if (h.dir == Vector2{}) return {};
  Ray(h, layerMask);
  return h.best;
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                          std::vector<RaycastHit2D>& results) {
  Hits h = MakeHits(origin, direction, distance, true, &results);
  if (h.dir == Vector2{}) return 0;
  Ray(h, layerMask);
  return h.Finish();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> out;
  RaycastAll(origin, direction, distance, layerMask, out);
  return out;
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                int layerMask) {
  // A zero direction is allowed here: Cast then moves nothing and tests the box where it stands.
  Hits h = MakeHits(origin, direction, distance, false, nullptr);
  b2PolygonShape q = QueryBox(size, angle);
  Cast(h, q, layerMask);
  return h.best;
}

int Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                          int layerMask, std::vector<RaycastHit2D>& results) {
  Hits h = MakeHits(origin, direction, distance, true, &results);
  b2PolygonShape q = QueryBox(size, angle);
  Cast(h, q, layerMask);
  return h.Finish();
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, int layerMask) {
  std::vector<RaycastHit2D> out;
  BoxCastAll(origin, size, angle, direction, distance, layerMask, out);
  return out;
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask) {
  Hits h = MakeHits(origin, direction, distance, false, nullptr);
  b2CircleShape q = QueryCircle(radius);
  Cast(h, q, layerMask);
  return h.best;
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, int layerMask) {
  std::vector<RaycastHit2D> out;
  Hits h = MakeHits(origin, direction, distance, true, &out);
  b2CircleShape q = QueryCircle(radius);
  Cast(h, q, layerMask);
  // Sorts and shortens `out` in place through the pointer held by `h`; the returned count equals
  // out.size().
  h.Finish();
  return out;
}

// ---- overlaps ----

namespace {
Collider2D* PointQuery(Vector2 point, int mask, std::vector<Collider2D*>* all) {
  b2Vec2 p = G::ToB2(point);
  Collider2D* first = nullptr;
  Overlaps(
      Around(p, b2_epsilon), mask,
      [&](const b2Shape* s, const b2Transform& xf) { return s->TestPoint(xf, p); }, all, &first);
  return first;
}

// The query shape is built around the origin and `at` places it. The box's angle is already in its
// vertices, hence the zero rotation.
Collider2D* ShapeQuery(const b2Shape& q, Vector2 at, int mask, std::vector<Collider2D*>* all) {
  b2Transform xq(G::ToB2(at), b2Rot(0));
  Collider2D* first = nullptr;
  Overlaps(
      G::ExactAABB(&q, xq), mask,
      [&](const b2Shape* s, const b2Transform& xf) { return G::Overlap(&q, xq, s, xf); }, all, &first);
  return first;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  return PointQuery(point, layerMask, nullptr);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> out;
  PointQuery(point, layerMask, &out);
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
  return ShapeQuery(QueryCircle(radius), point, layerMask, nullptr);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  ShapeQuery(QueryCircle(radius), point, layerMask, &out);
  return out;
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
  return ShapeQuery(QueryBox(size, angle), point, layerMask, nullptr);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
  std::vector<Collider2D*> out;
  ShapeQuery(QueryBox(size, angle), point, layerMask, &out);
  return out;
}

}  // namespace engine
