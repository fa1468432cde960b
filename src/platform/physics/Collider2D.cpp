/*
 * Ties a collider's lifetime, enabled state and property changes to the physics world, and answers
 * geometric queries. While the collider is in the world, queries use its live shape and body
 * transform; outside it they build a temporary shape from the current values, so bounds and point
 * tests work either way.
 */
#include "platform/physics/Collider2D.h"

#include "physics/ColliderState.h"
#include "physics/PhysicsGeometry.h"
#include "physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

Collider2D::Collider2D() : state_(std::make_unique<ColliderState>()) {
  PhysicsWorld::Get().RegisterCollider(this);
}

// Runs before state_ is destroyed, so the world can still reach that state while unregistering.
Collider2D::~Collider2D() { PhysicsWorld::Get().UnregisterCollider(this); }

void Collider2D::EngineEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider2D::EngineDisable() { PhysicsWorld::Get().RemoveCollider(this); }

void Collider2D::SetIsTrigger(bool t) {
  if (isTrigger_ == t) return;
  isTrigger_ = t;
  // A fixture that already exists is switched in place, without rebuilding the shape.
  if (state_->fixture) state_->fixture->SetSensor(t);
  PhysicsWorld::Get().TriggerFlagChanged(this);
}

void Collider2D::SetOffset(Vector2 o) {
  if (offset_ == o) return;
  offset_ = o;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) { material_ = std::move(m); }

void Collider2D::ShapeChanged() {
  // Outside the world there is nothing to rebuild, since queries there read the current values.
  if (state_->inWorld) PhysicsWorld::Get().RebuildCollider(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // In the world the stored body is used; otherwise the search starts at the collider's own object
  // and climbs, so the nearest body wins.
  if (state_->inWorld) return state_->rb;
  for (GameObject* g = gameObject(); g; g = g->parentObject())
    if (auto* rb = g->GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

namespace {
// The outline placed in the world: the collider's own if it is in the world, else built now.
const b2Shape* WorldShape(const Collider2D& c, const ColliderState& st, LocalShape& tmp, b2Transform& xf) {
  // The result may point into tmp, so the caller must keep tmp alive while using it.
  if (st.inWorld && st.shape.get()) {
    xf = PhysicsWorld::Get().BodyTransform(c);
    return st.shape.get();
  }
  xf.SetIdentity();
  PhysicsGeometry::BuildLocalShape(c, xf, tmp);
  return tmp.get();
}
}  // namespace

Bounds Collider2D::bounds() const {
  LocalShape tmp;
  b2Transform xf;
  const b2Shape* s = WorldShape(*this, *state_, tmp, xf);
  // Without a usable shape the box has zero size and sits at the object's position.
  if (!s) return Bounds(transform()->position(), Vector2{});
  b2AABB box = PhysicsGeometry::ExactAABB(s, xf);
  return Bounds::FromMinMax(PhysicsGeometry::FromB2(box.lowerBound), PhysicsGeometry::FromB2(box.upperBound));
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  LocalShape tmp;
  b2Transform xf;
  const b2Shape* s = WorldShape(*this, *state_, tmp, xf);
  // No shape means no point is inside.
  return s && s->TestPoint(xf, PhysicsGeometry::ToB2(point));
}

}  // namespace engine
