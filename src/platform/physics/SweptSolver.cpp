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
  candidates_.reserve(64);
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

void SweptSolver::Gather(PhysicsWorld& world, const b2AABB& box) {
  candidates_.clear();
  grid_->Query(box, candidates_);
  if (!bodyFixtures_) return;
  tree_.clear();
  FixtureCollector collect;
  collect.out = &tree_;
  world.world().QueryAABB(&collect, box);
  for (b2Fixture* f : tree_) {
    const Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (c && PhysicsWorld::StateOf(*c).ownBody) continue;  // in the grid
    const b2AABB exact = G::ExactAABB(f->GetShape(), f->GetBody()->GetTransform());
    if (b2TestOverlap(box, exact)) candidates_.push_back({f, exact});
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

void SweptSolver::OverlapTriggers(PhysicsWorld& world, Collider2D& self, const b2Shape* shape,
                                  const b2Transform& xf) {
  Gather(world, G::ExactAABB(shape, xf));
  for (const StaticGrid::Entry& e : candidates_) {
    b2Fixture* f = e.fixture;
    Collider2D* other = PhysicsWorld::ColliderOf(f);
    if (!other || (!f->IsSensor() && !self.isTrigger()) || !world.Collides(self, *other)) continue;
    if (G::Overlap(shape, xf, f->GetShape(), f->GetBody()->GetTransform())) TouchTrigger(world, self, *other);
  }
}

void SweptSolver::Move(PhysicsWorld& world, Rigidbody2D& rb, float dt) {
  if (!rb.simulated_) return;
  FollowTransform(rb);
  RigidbodyState& rs = PhysicsWorld::StateOf(rb);
  const b2Rot rot(rs.angle * Mathf::Deg2Rad);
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
    Mover m{self,
            PhysicsWorld::StateOf(*self).shape.get(),
            {},
            rot,
            false,
            self->isTrigger(),
            self->sharedMaterial() ? self->bounciness() : 1.f};
    G::MakeProxy(m.shape, m.proxy);
    m.circle = m.shape->GetType() == b2Shape::e_circle;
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
  Transform& t = *rb.transform();
  t.SetRotation(rs.angle);
  rs.version = t.version();
  for (Collider2D* c : rs.colliders) PhysicsWorld::StateOf(*c).version = c->transform()->version();
}

// Someone put the object somewhere: start from there.
void SweptSolver::FollowTransform(Rigidbody2D& rb) {
  RigidbodyState& rs = PhysicsWorld::StateOf(rb);
  Transform& t = *rb.transform();
  if (uint64_t v = t.version(); v != rs.version) {
    Vector3 p = t.position();
    rs.pos = {p.x, p.y};
    rs.z = p.z;
    rs.angle = t.rotation();
    rs.version = v;
  }
}

// Rebuilds the shapes of colliders that were moved or scaled; returns the first with a shape.
Collider2D* SweptSolver::RefreshColliders(Rigidbody2D& rb, const b2Rot& rot) {
  RigidbodyState& rs = PhysicsWorld::StateOf(rb);
  Collider2D* self = nullptr;
  for (Collider2D* c : rs.colliders) {
    ColliderState& st = PhysicsWorld::StateOf(*c);
    Transform& ct = *c->transform();
    if (uint64_t cv = ct.version(); cv != st.version) {
      st.version = cv;
      if (c->gameObject() != rb.gameObject() || Scale2(ct) != st.scale) {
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
  if (v.LengthSquared() * dt * dt < 1e-12f) OverlapTriggers(world, *m.self, m.shape, b2Transform(pos, m.rot));
  while (remaining > 0 && impacts < maxImpacts) {
    b2Vec2 d = remaining * v;
    float len = d.Length();
    if (len < 1e-6f) break;
    const Impact hit = FirstImpact(world, m, b2Transform(pos, m.rot), d);
    TouchTriggersUpTo(world, *m.self, hit.fixture ? hit.lambda : 1.f);
    if (!hit.fixture) {
      pos += d;
      break;
    }
    pos += std::max(0.f, hit.lambda - kSkin / len) * d;
    v = Bounce(world, m, hit, v);
    ++impacts;
    remaining *= (1.f - hit.lambda);
  }
}

// The nearest solid collider along `d`; the triggers met on the way go to touches_.
SweptSolver::Impact SweptSolver::FirstImpact(PhysicsWorld& world, const Mover& m, const b2Transform& xf,
                                             b2Vec2 d) {
  b2Transform xfEnd(xf.p + d, m.rot);
  b2AABB box = Fatten(G::Union(G::ExactAABB(m.shape, xf), G::ExactAABB(m.shape, xfEnd)), b2_linearSlop);
  Gather(world, box);

  Impact best;
  touches_.clear();
  for (const StaticGrid::Entry& e : candidates_) {
    b2Fixture* f = e.fixture;
    Collider2D* other = PhysicsWorld::ColliderOf(f);
    if (!other || !world.Collides(*m.self, *other)) continue;
    const b2Shape* os = f->GetShape();
    const bool sensor = f->IsSensor() || m.trigger;
    // A trigger it starts inside counts from the start (a cast from inside can miss it).
    if (sensor && G::Overlap(m.shape, xf, os, f->GetBody()->GetTransform())) {
      touches_.push_back({0.f, other});
      continue;
    }
    Impact at;
    if (!Cast(m, xf, d, *f, sensor, at)) continue;
    if (sensor) {
      touches_.push_back({at.lambda, other});
      continue;
    }
    if (at.lambda < best.lambda) {
      best = at;
      best.fixture = f;
    }
  }
  return best;
}

// Where the body moving by `d` from `xf` meets the fixture, if it does.
bool SweptSolver::Cast(const Mover& m, const b2Transform& xf, b2Vec2 d, const b2Fixture& f, bool sensor,
                       Impact& out) {
  const b2Shape* os = f.GetShape();
  const b2Transform& oxf = f.GetBody()->GetTransform();
  if (m.circle) {
    // Circles (balls) meet shapes exactly: also a face reached by sliding off a corner it was
    // touching, which a shape cast from that touch does not see.
    auto* circle = static_cast<const b2CircleShape*>(m.shape);
    b2Vec2 c = b2Mul(xf, circle->m_p);
    if (!G::CircleTimeOfImpact(c, circle->m_radius, d, os, oxf, out.lambda, out.normal)) return false;
    out.point = c + out.lambda * d - circle->m_radius * out.normal;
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
  Collider2D* other = PhysicsWorld::ColliderOf(hit.fixture);
  const b2Vec2 n = hit.normal;
  b2Vec2 vOther = hit.fixture->GetBody()->GetLinearVelocityFromWorldPoint(hit.point);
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
    Transform& t = *rb.transform();
    t.SetPosition(Vector3{pos.x, pos.y, rs.z});
    rs.version = t.version();
    for (Collider2D* c : rs.colliders) PhysicsWorld::StateOf(*c).version = c->transform()->version();
  }
}

}  // namespace engine
