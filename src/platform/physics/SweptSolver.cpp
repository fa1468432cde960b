#include "physics/SweptSolver.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "physics/ColliderState.h"
#include "physics/ContactQueue.h"
#include "physics/PhysicsGeometry.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidbodyState.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {
using G = PhysicsGeometry;

// Backed off from each impact so the next cast starts clear of the surface.
constexpr float kSkin = 1e-4f;
// How far past its radius a circle's path may pass a box and still be looked at exactly, near
// the origin, and how much more per unit away from it (floats are coarser there).
constexpr float kNear = 1e-3f, kNearPerUnit = 1e-3f;
// A leg moving less than this along an axis counts as not moving along it (no 1 / d).
constexpr float kStill = 1e-20f;
// After a leg that came near nothing, the path is looked along a few steps further: twice as
// many as last time when that stretch was all clear, half as many when it was not, within these.
constexpr float kLookAheadFewest = 1, kLookAheadMost = 32;

Vector2 Scale2(const Transform& t) {
  Vector3 s = t.lossyScale();
  return {s.x, s.y};
}

b2AABB Fatten(b2AABB box, float by) {
  box.lowerBound -= b2Vec2(by, by);
  box.upperBound += b2Vec2(by, by);
  return box;
}
}  // namespace

SweptSolver::SweptSolver() {
  tree_.reserve(64);
  touches_.reserve(16);
  touched_.reserve(16);
}

void SweptSolver::Step(PhysicsWorld& world, float dt) {
  const auto& swept = world.swept();
  const auto& drifting = world.drifting();
  if (swept.empty() && drifting.empty()) return;
  // Nothing the solver does changes the world before the step's contacts are delivered.
  grid_ = &world.staticGrid();
  bodyFixtures_ = world.BodiesHaveFixtures();
  for (size_t i = 0; i < swept.size(); ++i) Move(world, *swept[i], dt);
  for (size_t i = 0; i < drifting.size(); ++i) Move(world, *drifting[i], dt);
  grid_ = nullptr;
}

template <typename Visit>
void SweptSolver::ForEachBodyFixture(PhysicsWorld& world, const b2AABB& box, Visit&& visit) {
  tree_.clear();
  FixtureCollector collect;
  collect.out = &tree_;
  world.world().QueryAABB(&collect, box);
  for (b2Fixture* f : tree_) {
    const Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (c && PhysicsWorld::StateOf(*c).ownBody) continue;  // in the grid
    if (b2TestOverlap(box, G::ExactAABB(f->GetShape(), f->GetBody()->GetTransform()))) visit(f);
  }
}

void SweptSolver::TouchTrigger(PhysicsWorld& world, Collider2D& self, Collider2D& other) {
  uint32_t otherId = PhysicsWorld::StateOf(other).id;
  if (std::find(touched_.begin(), touched_.end(), otherId) != touched_.end()) return;
  touched_.push_back(otherId);
  uint64_t key = ContactQueue::Key(PhysicsWorld::StateOf(self).id, otherId);
  ContactQueue& q = world.contacts();
  q.Touching(key);
  if (!q.WasTouching(key)) q.AddTrigger(self, other);
}

// A body standing still: the triggers it overlaps.
void SweptSolver::OverlapTriggers(PhysicsWorld& world, const Mover& m, const b2Transform& xf) {
  Collider2D& self = *m.self;
  auto consider = [&](Collider2D& other, bool sensor, const b2Shape* os, const b2Transform& oxf) {
    if ((sensor || m.trigger) && G::Overlap(m.shape, xf, os, oxf)) TouchTrigger(world, self, other);
  };
  const b2AABB box = G::ExactAABB(m.shape, xf);
  grid_->ForEach(box, [&](const StaticGrid::Entry& e) {
    if (m.mask & e.layerBit) consider(*e.collider, e.sensor, e.shape, e.xf);
  });
  if (!bodyFixtures_) return;
  ForEachBodyFixture(world, box, [&](b2Fixture* f) {
    Collider2D* other = PhysicsWorld::ColliderOf(f);
    if (other && world.Collides(self, *other))
      consider(*other, f->IsSensor(), f->GetShape(), f->GetBody()->GetTransform());
  });
}

void SweptSolver::Move(PhysicsWorld& world, Rigidbody2D& rb, float dt) {
  if (!rb.simulated_) return;
  FollowTransform(rb);
  RigidbodyState& rs = PhysicsWorld::StateOf(rb);
  // Balls never turn: spare them the sine and cosine (Box2D's own for 0 are exactly these).
  b2Rot rot;
  if (rs.angle == 0 && !std::signbit(rs.angle))
    rot.SetIdentity();
  else
    rot.Set(rs.angle * Mathf::Deg2Rad);
  Collider2D* self = RefreshColliders(rb, rot);
  touched_.clear();
  if (rb.sleeping_) {
    if (self) world.contacts().CarryOver(PhysicsWorld::StateOf(*self).id);
    return;
  }
  b2Vec2 v = NextVelocity(rb, dt);
  b2Vec2 pos = G::ToB2(rs.pos);
  const b2Vec2 start = pos;
  if (self) {
    const ColliderState& st = PhysicsWorld::StateOf(*self);
    Mover m{self,
            st.shape.get(),
            {},
            rot,
            false,
            self->isTrigger(),
            self->sharedMaterial() ? self->bounciness() : 1.f,
            world.LayerMask(st.layer),
            nullptr};
    m.circle = m.shape->GetType() == b2Shape::e_circle;
    if (!m.circle) G::MakeProxy(m.shape, m.proxy);
    if (m.circle && shortcuts_ && !bodyFixtures_) m.clearance = &rs.clearance;
    Sweep(world, m, pos, v, dt);
  } else {
    pos += dt * v;
  }
  Settle(rb, start, pos, v);
  Turn(rb, dt);
}

// As Box2D turns a body: the drag on the turn rate, then the step's turn. Balls do not turn;
// pieces of a shattered sprite spin.
void SweptSolver::Turn(Rigidbody2D& rb, float dt) {
  if (rb.angularVelocity_ == 0 || rb.freezeRotation_) return;
  RigidbodyState& rs = PhysicsWorld::StateOf(rb);
  rb.angularVelocity_ *= 1.f / (1.f + dt * rb.angularDrag_);
  rs.angle += dt * rb.angularVelocity_;
  rb.transform()->SetRotation(rs.angle);
  StampColliders(rb);
}

// After the body's object was moved or turned: the versions it and its colliders now have.
void SweptSolver::StampColliders(Rigidbody2D& rb) {
  RigidbodyState& rs = PhysicsWorld::StateOf(rb);
  rs.version = rb.transform()->version();
  for (Collider2D* c : rs.colliders)
    PhysicsWorld::StateOf(*c).version =
        c->gameObject() == rb.gameObject() ? rs.version : c->transform()->version();
}

// Someone put the object somewhere: start from there. Returns its transform's version.
uint64_t SweptSolver::FollowTransform(Rigidbody2D& rb) {
  RigidbodyState& rs = PhysicsWorld::StateOf(rb);
  Transform& t = *rb.transform();
  if (uint64_t v = t.version(); v != rs.version) {
    Vector3 p = t.position();
    rs.pos = {p.x, p.y};
    rs.z = p.z;
    rs.angle = t.rotation();
    rs.version = v;
  }
  return rs.version;
}

// Rebuilds the shapes of colliders that were moved or scaled; returns the first with a shape.
Collider2D* SweptSolver::RefreshColliders(Rigidbody2D& rb, const b2Rot& rot) {
  RigidbodyState& rs = PhysicsWorld::StateOf(rb);
  Collider2D* self = nullptr;
  for (Collider2D* c : rs.colliders) {
    ColliderState& st = PhysicsWorld::StateOf(*c);
    Transform& ct = *c->transform();
    const bool own = c->gameObject() == rb.gameObject();
    // On the body's own object its version is the body's, just read.
    if (uint64_t cv = own ? rs.version : ct.version(); cv != st.version) {
      st.version = cv;
      if (!own || Scale2(ct) != st.scale) {
        st.scale = Scale2(ct);
        G::BuildLocalShape(*c, b2Transform(G::ToB2(rs.pos), rot), st.shape);
      }
    }
    st.layer = c->gameObject()->layer();
    if (!self && st.shape.get()) self = c;
  }
  return self;
}

// Gravity, the forces added since the last step, then drag.
b2Vec2 SweptSolver::NextVelocity(Rigidbody2D& rb, float dt) {
  RigidbodyState& rs = PhysicsWorld::StateOf(rb);
  b2Vec2 v = G::ToB2(rb.velocity_);
  float inv = rb.mass_ > 0 ? 1.f / rb.mass_ : 0.f;
  v += dt * (rb.gravityScale_ * G::ToB2(Physics2D::gravity) + inv * G::ToB2(rs.force));
  rs.force = {};
  if (rb.drag_ > 0) v *= 1.f / (1.f + dt * rb.drag_);
  return v;
}

// Leg by leg: to the first impact, touching the triggers on the way, bounce, go on with the
// rest of the step.
void SweptSolver::Sweep(PhysicsWorld& world, const Mover& m, b2Vec2& pos, b2Vec2& v, float dt) {
  float remaining = dt;
  int impacts = 0;
  if (v.LengthSquared() * dt * dt < 1e-12f) OverlapTriggers(world, m, b2Transform(pos, m.rot));
  while (remaining > 0 && impacts < maxImpacts) {
    b2Vec2 d = remaining * v;
    float len = d.Length();
    if (len < 1e-6f) break;
    const b2Transform xf(pos, m.rot);
    ++legs_;
    // Along a stretch found clear: nothing near, so no hit and no trigger, as the grid would say.
    if (m.clearance && Clear(m, xf, d)) {
      ++clearLegs_;
      pos += d;
      break;
    }
    const Impact hit = FirstImpact(world, m, xf, d);
    TouchTriggersUpTo(world, *m.self, hit.other ? hit.lambda : 1.f);
    if (!hit.other) {
      if (m.clearance && near_ == 0) LookAhead(m, xf, d, dt * v);
      pos += d;
      break;
    }
    pos += std::max(0.f, hit.lambda - kSkin / len) * d;
    v = Bounce(world, m, hit, v);
    ++impacts;
    remaining *= (1.f - hit.lambda);
  }
}

// Near: the path comes within `reach` of the box (a slab test on the box grown by it). What a
// circle may meet in the box lies within its radius of the box, and the exact test places a hit
// within far less than kNear of where it is, so a path that never comes that near meets nothing
// there, and meets nothing there before `from`.
SweptSolver::Leg SweptSolver::Leg::Of(b2Vec2 c, b2Vec2 d, float r) {
  Leg leg;
  leg.c = c;
  leg.d = d;
  leg.r = r;
  // Past rounding, however far from the origin the path goes: a thousandth of a unit and more.
  const b2Vec2 end = c + d;
  const float extent = std::max(std::fabs(c.x) + std::fabs(c.y), std::fabs(end.x) + std::fabs(end.y));
  leg.reach = r + kNear * (1.f + kNearPerUnit * (extent + r));
  leg.inv.x = std::fabs(d.x) > kStill ? 1.f / d.x : 0.f;
  leg.inv.y = std::fabs(d.y) > kStill ? 1.f / d.y : 0.f;
  return leg;
}

bool SweptSolver::Leg::Near(const b2AABB& box, float& from) const {
  float t0 = 0, t1 = 1;
  auto slab = [&](float c0, float dd, float iv, float lo, float hi) {
    lo -= reach;
    hi += reach;
    if (iv == 0) return c0 >= lo && c0 <= hi;  // not moving along this axis
    float a = (lo - c0) * iv, b = (hi - c0) * iv;
    if (dd < 0) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
  };
  if (!slab(c.x, d.x, inv.x, box.lowerBound.x, box.upperBound.x)) return false;
  if (!slab(c.y, d.y, inv.y, box.lowerBound.y, box.upperBound.y)) return false;
  from = t0;
  return true;
}

// The nearest solid collider along `d`; the triggers met on the way go to touches_.
SweptSolver::Impact SweptSolver::FirstImpact(PhysicsWorld& world, const Mover& m, const b2Transform& xf,
                                             b2Vec2 d) {
  b2Transform xfEnd(xf.p + d, m.rot);
  const b2AABB box = Fatten(G::Union(G::ExactAABB(m.shape, xf), G::ExactAABB(m.shape, xfEnd)), b2_linearSlop);
  Impact best;
  touches_.clear();
  near_ = 0;
  Leg leg;
  const Leg* cheap = nullptr;
  if (m.circle) {
    auto* circle = static_cast<const b2CircleShape*>(m.shape);
    leg = Leg::Of(b2Mul(xf, circle->m_p), d, circle->m_radius);
    if (shortcuts_) cheap = &leg;
  }
  grid_->ForEach(box, [&](const StaticGrid::Entry& e) {
    if (!(m.mask & e.layerBit)) return;
    const bool sensor = e.sensor || m.trigger;
    float from;
    if (cheap && !cheap->Near(e.box, from)) return;
    ++near_;
    if (cheap && !sensor && from >= best.lambda) return;
    Consider(m, xf, d, m.circle ? &leg : nullptr, e.collider, sensor, e.shape, e.xf, nullptr, &e, best);
  });
  if (bodyFixtures_) {
    ForEachBodyFixture(world, box, [&](b2Fixture* f) {
      Collider2D* other = PhysicsWorld::ColliderOf(f);
      if (!other || !world.Collides(*m.self, *other)) return;
      Consider(m, xf, d, m.circle ? &leg : nullptr, other, f->IsSensor() || m.trigger, f->GetShape(),
               f->GetBody()->GetTransform(), f, nullptr, best);
    });
  }
  return best;
}

namespace {
// Where a circle's centre is.
b2Vec2 Centre(const b2Shape* circle, const b2Transform& xf) {
  return b2Mul(xf, static_cast<const b2CircleShape*>(circle)->m_p);
}
}  // namespace

bool SweptSolver::Clear(const Mover& m, const b2Transform& xf, b2Vec2 d) const {
  const SweptClearance& k = *m.clearance;
  if (k.until < 0 || k.gridStamp != grid_->stamp() || k.mask != m.mask ||
      k.radius != static_cast<const b2CircleShape*>(m.shape)->m_radius)
    return false;
  // Both ends of the leg on the clear stretch (between its start and `until`), off its line by
  // far less than the boxes are (a quarter of the margin past the radius): all of the leg then.
  const b2Vec2 a = Centre(m.shape, xf) - k.from, b = a + d;
  const float ta = b2Dot(a, k.along), tb = b2Dot(b, k.along);
  const float sa = b2Cross(a, k.along), sb = b2Cross(b, k.along);
  return ta >= 0 && tb >= 0 && ta <= k.untilAlong && tb <= k.untilAlong && sa * sa <= k.asideAlong &&
         sb * sb <= k.asideAlong;
}

void SweptSolver::LookAhead(const Mover& m, const b2Transform& xf, b2Vec2 d, b2Vec2 step) {
  SweptClearance& k = *m.clearance;
  k.until = -1;
  const Leg leg =
      Leg::Of(Centre(m.shape, xf), d + k.steps * step, static_cast<const b2CircleShape*>(m.shape)->m_radius);
  const b2Vec2 end = leg.c + leg.d;
  // Every box the path comes within `reach` of meets this one.
  const float grow = leg.reach + kNear;
  b2AABB box;
  box.lowerBound = b2Min(leg.c, end) - b2Vec2(grow, grow);
  box.upperBound = b2Max(leg.c, end) + b2Vec2(grow, grow);
  // A stretch that does not reach past the next step's leg is of no use: stop looking then.
  const float dd = b2Dot(d, d), sd = b2Dot(step, d);
  const float useful = (dd + sd) / (dd + k.steps * sd);
  float until = 1;
  grid_->ForEach(box, [&](const StaticGrid::Entry& e) {
    float from;
    if ((m.mask & e.layerBit) && leg.Near(e.box, from)) until = std::min(until, from);
    return until >= useful;
  });
  k.steps = until >= 1 ? std::min(2 * k.steps, kLookAheadMost) : std::max(0.5f * k.steps, kLookAheadFewest);
  if (until < useful) return;
  k.from = leg.c;
  k.along = leg.d;
  k.until = until;
  const float aa = b2Dot(leg.d, leg.d), off = 0.25f * (leg.reach - leg.r);
  k.untilAlong = until * aa;
  k.asideAlong = off * off * aa;
  k.radius = leg.r;
  k.mask = m.mask;
  k.gridStamp = grid_->stamp();
}

void SweptSolver::Consider(const Mover& m, const b2Transform& xf, b2Vec2 d, const Leg* leg, Collider2D* other,
                           bool sensor, const b2Shape* os, const b2Transform& oxf, b2Fixture* moving,
                           const StaticGrid::Entry* grid, Impact& best) {
  // A trigger it starts inside counts from the start (a cast from inside can miss it).
  if (sensor && StartsInside(m, xf, leg, os, oxf, grid)) {
    touches_.push_back({0.f, other});
    return;
  }
  Impact at;
  if (!Cast(m, xf, d, leg, os, oxf, sensor, at)) return;
  if (sensor) {
    touches_.push_back({at.lambda, other});
    return;
  }
  if (at.lambda < best.lambda) {
    best = at;
    best.other = other;
    best.moving = moving;
  }
}

bool SweptSolver::StartsInside(const Mover& m, const b2Transform& xf, const Leg* leg, const b2Shape* os,
                               const b2Transform& oxf, const StaticGrid::Entry* grid) const {
  if (shortcuts_ && leg && grid && os->GetType() == b2Shape::e_polygon) {
    const int sure = G::CircleOverlapsBox(leg->c, leg->r, grid->box, grid->outlineIsBox);
    if (sure >= 0) return sure == 1;
  }
  return G::Overlap(m.shape, xf, os, oxf);
}

// Where the body moving by `d` from `xf` meets the shape `os` placed at `oxf`, if it does.
bool SweptSolver::Cast(const Mover& m, const b2Transform& xf, b2Vec2 d, const Leg* leg, const b2Shape* os,
                       const b2Transform& oxf, bool sensor, Impact& out) {
  if (leg) {
    // Circles (balls) meet shapes exactly: also a face reached by sliding off a corner it was
    // touching, which a shape cast from that touch does not see.
    if (!G::CircleTimeOfImpact(leg->c, leg->r, d, os, oxf, out.lambda, out.normal)) return false;
    out.point = leg->c + out.lambda * d - leg->r * out.normal;
    return true;
  }
  b2ShapeCastInput in;
  G::MakeProxy(os, in.proxyA);
  in.proxyB = m.proxy;
  in.transformA = oxf;
  in.transformB = xf;
  in.translationB = d;
  b2ShapeCastOutput cast;
  if (!b2ShapeCast(&cast, &in)) return false;
  // Touching but moving away (or along): not an impact.
  if (!sensor && b2Dot(cast.normal, d) >= 0) return false;
  out.lambda = cast.lambda;
  out.normal = cast.normal;
  out.point = cast.point;
  return true;
}

// The triggers of this leg, in the order the body meets them, up to where it stops.
void SweptSolver::TouchTriggersUpTo(PhysicsWorld& world, Collider2D& self, float reach) {
  if (touches_.empty()) return;
  std::sort(touches_.begin(), touches_.end(),
            [](const Touch& a, const Touch& b) { return a.lambda < b.lambda; });
  for (const Touch& tc : touches_)
    if (tc.lambda <= reach) TouchTrigger(world, self, *tc.other);
}

// Reflects the velocity relative to what was hit (bounce 1 keeps the speed exactly) and
// queues the collision for both objects.
b2Vec2 SweptSolver::Bounce(PhysicsWorld& world, const Mover& m, const Impact& hit, b2Vec2 v) {
  Collider2D* other = hit.other;
  const b2Vec2 n = hit.normal;
  // A still collider's body has no velocity: Box2D would give exactly (0, 0) too.
  b2Vec2 vOther(0, 0);
  if (hit.moving) vOther = hit.moving->GetBody()->GetLinearVelocityFromWorldPoint(hit.point);
  b2Vec2 rel = v - vOther;
  float vn = b2Dot(rel, n);
  const b2Vec2 before = v;
  if (vn < 0) {
    float e = std::max(m.bounce, other->sharedMaterial() ? other->bounciness() : 0.f);
    b2Vec2 out = rel - (1.f + e) * vn * n;
    if (e == 1.f) {
      float want = rel.Length(), got = out.Length();
      if (got > 0) out *= want / got;
    }
    v = out + vOther;
  }
  Vector2 point = G::FromB2(hit.point);
  float sep = 0;
  world.contacts().AddCollision(*m.self, *other, G::FromB2(-n), &point, &sep, 1, G::FromB2(before),
                                G::FromB2(vOther));
  return v;
}

// The body's new velocity and place, written back to its object when it moved.
void SweptSolver::Settle(Rigidbody2D& rb, b2Vec2 start, b2Vec2 pos, b2Vec2 v) {
  RigidbodyState& rs = PhysicsWorld::StateOf(rb);
  rb.velocity_ = G::FromB2(v);
  rs.pos = G::FromB2(pos);
  if (pos.x != start.x || pos.y != start.y) {
    rb.transform()->SetPosition(Vector3{pos.x, pos.y, rs.z});
    StampColliders(rb);
  }
}

}  // namespace engine
