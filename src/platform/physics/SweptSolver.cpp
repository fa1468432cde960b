#include "physics/SweptSolver.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "physics/ColliderState.h"
#include "physics/ContactQueue.h"
#include "platform/physics/Physics2D.h"
#include "physics/PhysicsGeometry.h"
#include "physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "physics/RigidbodyState.h"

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
  candidates_.reserve(64);
  touches_.reserve(16);
  touched_.reserve(16);
}

void SweptSolver::Step(PhysicsWorld& world, float dt) {
  const auto& swept = world.swept();
  for (size_t i = 0; i < swept.size(); ++i) Move(world, *swept[i], dt);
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
  candidates_.clear();
  FixtureCollector collect;
  collect.out = &candidates_;
  world.world().QueryAABB(&collect, G::ExactAABB(shape, xf));
  for (b2Fixture* f : candidates_) {
    Collider2D* other = PhysicsWorld::ColliderOf(f);
    if (!other || (!f->IsSensor() && !self.isTrigger()) || !world.Collides(self, *other)) continue;
    if (G::Overlap(shape, xf, f->GetShape(), f->GetBody()->GetTransform())) TouchTrigger(world, self, *other);
  }
}

void SweptSolver::Move(PhysicsWorld& world, Rigidbody2D& rb, float dt) {
  RigidbodyState& rs = PhysicsWorld::StateOf(rb);
  if (!rb.simulated_) return;
  Transform& t = *rb.transform();
  // Someone put the object somewhere: start from there.
  if (uint64_t v = t.version(); v != rs.version) {
    Vector3 p = t.position();
    rs.pos = {p.x, p.y};
    rs.z = p.z;
    rs.angle = t.rotation();
    rs.version = v;
  }
  const b2Rot rot(rs.angle * Mathf::Deg2Rad);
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
  touched_.clear();
  if (rb.sleeping_) {
    if (self) world.contacts().CarryOver(PhysicsWorld::StateOf(*self).id);
    return;
  }

  b2Vec2 v = G::ToB2(rb.velocity_);
  float inv = rb.mass_ > 0 ? 1.f / rb.mass_ : 0.f;
  v += dt * (rb.gravityScale_ * G::ToB2(Physics2D::gravity) + inv * G::ToB2(rs.force));
  rs.force = {};
  if (rb.drag_ > 0) v *= 1.f / (1.f + dt * rb.drag_);
  b2Vec2 pos = G::ToB2(rs.pos);
  const b2Vec2 start = pos;

  if (self) {
    const b2Shape* shape = PhysicsWorld::StateOf(*self).shape.get();
    const bool selfTrigger = self->isTrigger();
    const float selfBounce = self->sharedMaterial() ? self->bounciness() : 1.f;
    b2DistanceProxy selfProxy;
    G::MakeProxy(shape, selfProxy);
    const bool selfCircle = shape->GetType() == b2Shape::e_circle;
    float remaining = dt;
    int impacts = 0;
    if (v.LengthSquared() * dt * dt < 1e-12f) OverlapTriggers(world, *self, shape, b2Transform(pos, rot));
    while (remaining > 0 && impacts < maxImpacts) {
      b2Vec2 d = remaining * v;
      float len = d.Length();
      if (len < 1e-6f) break;
      b2Transform xf(pos, rot);
      b2Transform xfEnd(pos + d, rot);
      b2AABB box = Fatten(G::Union(G::ExactAABB(shape, xf), G::ExactAABB(shape, xfEnd)), b2_linearSlop);
      candidates_.clear();
      FixtureCollector collect;
      collect.out = &candidates_;
      world.world().QueryAABB(&collect, box);

      float best = 2.f;
      b2Fixture* hit = nullptr;
      b2Vec2 hitNormal(0, 0), hitPoint(0, 0);
      touches_.clear();
      for (b2Fixture* f : candidates_) {
        Collider2D* other = PhysicsWorld::ColliderOf(f);
        if (!other || !world.Collides(*self, *other)) continue;
        const b2Shape* os = f->GetShape();
        // The broad phase answers with padded boxes; most of those are clear misses.
        if (!b2TestOverlap(box, G::ExactAABB(os, f->GetBody()->GetTransform()))) continue;
        const bool sensor = f->IsSensor() || selfTrigger;
        // A trigger it starts inside counts from the start (a cast from inside can miss it).
        if (sensor && G::Overlap(shape, xf, os, f->GetBody()->GetTransform())) {
          touches_.push_back({0.f, other});
          continue;
        }
        const b2Transform& oxf = f->GetBody()->GetTransform();
        float lambda;
        b2Vec2 normal, point;
        if (selfCircle) {
          // Circles (balls) meet shapes exactly: also a face reached by sliding off a corner
          // it was touching, which a shape cast from that touch does not see.
          auto* circle = static_cast<const b2CircleShape*>(shape);
          b2Vec2 c = b2Mul(xf, circle->m_p);
          if (!G::CircleTimeOfImpact(c, circle->m_radius, d, os, oxf, lambda, normal)) continue;
          point = c + lambda * d - circle->m_radius * normal;
        } else {
          b2ShapeCastInput in;
          G::MakeProxy(os, in.proxyA);
          in.proxyB = selfProxy;
          in.transformA = oxf;
          in.transformB = xf;
          in.translationB = d;
          b2ShapeCastOutput out;
          if (!b2ShapeCast(&out, &in)) continue;
          // Touching but moving away (or along): not an impact.
          if (!sensor && b2Dot(out.normal, d) >= 0) continue;
          lambda = out.lambda;
          normal = out.normal;
          point = out.point;
        }
        if (sensor) {
          touches_.push_back({lambda, other});
          continue;
        }
        if (lambda < best) {
          best = lambda;
          hit = f;
          hitNormal = normal;
          hitPoint = point;
        }
      }
      float reach = hit ? best : 1.f;
      if (!touches_.empty()) {
        std::sort(touches_.begin(), touches_.end(),
                  [](const Touch& a, const Touch& b) { return a.lambda < b.lambda; });
        for (const Touch& tc : touches_)
          if (tc.lambda <= reach) TouchTrigger(world, *self, *tc.other);
      }
      if (!hit) {
        pos += d;
        break;
      }
      pos += std::max(0.f, best - kSkin / len) * d;

      // Reflect the velocity relative to what was hit; bounce 1 keeps the speed exactly.
      Collider2D* other = PhysicsWorld::ColliderOf(hit);
      b2Vec2 n = hitNormal;  // from the collider hit towards this body
      b2Vec2 vOther = hit->GetBody()->GetLinearVelocityFromWorldPoint(hitPoint);
      b2Vec2 rel = v - vOther;
      float vn = b2Dot(rel, n);
      b2Vec2 before = v;
      if (vn < 0) {
        float e = std::max(selfBounce, other->sharedMaterial() ? other->bounciness() : 0.f);
        b2Vec2 out = rel - (1.f + e) * vn * n;
        if (e == 1.f) {
          float want = rel.Length(), got = out.Length();
          if (got > 0) out *= want / got;
        }
        v = out + vOther;
      }
      Vector2 point = G::FromB2(hitPoint);
      float sep = 0;
      world.contacts().AddCollision(*self, *other, G::FromB2(-n), &point, &sep, 1, G::FromB2(before),
                                    G::FromB2(vOther));
      ++impacts;
      remaining *= (1.f - best);
    }
  } else {
    pos += dt * v;
  }

  rb.velocity_ = G::FromB2(v);
  rs.pos = G::FromB2(pos);
  if (pos.x != start.x || pos.y != start.y) {
    t.SetPosition(Vector3{pos.x, pos.y, rs.z});
    rs.version = t.version();
    for (Collider2D* c : rs.colliders) PhysicsWorld::StateOf(*c).version = c->transform()->version();
  }
}

}  // namespace engine
