/*
 * Mirrors the scene's colliders and rigidbodies into a Box2D world and runs the fixed physics
 * step. A collider hangs on the nearest body in the world up its object tree, or gets a static
 * Box2D body of its own; swept bodies have no Box2D body and are left to solver_. Each step pushes
 * changed transforms into Box2D, steps it, writes the poses back, runs the swept solver and the
 * triggers, and delivers the gathered contacts last. Version numbers kept beside each transform
 * tell a move made outside physics from one that WriteBack made.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "physics/ColliderState.h"
#include "physics/PhysicsGeometry.h"
#include "physics/RigidbodyState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {
using G = PhysicsGeometry;

// Whatever is neither Static nor Kinematic becomes dynamic. AddBody asks only for bodies that are
// not swept.
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    default:
      return b2_dynamicBody;
  }
}

Vector2 Scale2(const Transform& t) {
  Vector3 s = t.lossyScale();
  return {s.x, s.y};
}

// Removes list[index] by moving the last element into its place; `fix` renumbers the moved one.
template <typename T, typename Fix>
void SwapRemove(std::vector<T*>& list, int index, Fix&& fix) {
  // An index of -1, as Detach leaves behind, is ignored. Removing index 0 from [A, B, C] gives [C,
  // B] and calls fix(C, 0); removing the last element moves nothing, so fix is not called.
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  T* last = list.back();
  list[static_cast<size_t>(index)] = last;
  list.pop_back();
  if (last != nullptr && index < static_cast<int>(list.size())) fix(last, index);
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: objects may outlive static destruction at exit.
  static PhysicsWorld* w = [] {
    auto* p = new PhysicsWorld();
    // The first call to Get also registers the world as an engine system; later calls just return
    // it.
    Engine::AddSystem(p);
    return p;
  }();
  return *w;
}

PhysicsWorld::PhysicsWorld() {
  // All 32 bits set in each row: every layer meets every other until SetLayerMask clears a pair.
  std::fill(std::begin(collide_), std::end(collide_), ~0u);
  slots_.reserve(1024);
  statics_.reserve(256);
  bodies_.reserve(256);
  swept_.reserve(1024);
  drifting_.reserve(256);
  NewWorld();
}

void PhysicsWorld::NewWorld() {
  // Deleting a b2World frees its bodies and fixtures, so this may run only when no state still
  // points to one. OnRunReset checks for that first.
  delete world_;
  world_ = new b2World(G::ToB2(Physics2D::gravity));
  world_->SetContactListener(this);
  world_->SetContactFilter(this);
  world_->SetAllowSleeping(true);
  // A body made and taken down at once: the first block to break would otherwise wait for the
  // loader to find Box2D's functions and for their code to be read in.
  b2BodyDef def;
  b2Body* body = world_->CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = 1;
  body->CreateFixture(&circle, 0);
  world_->DestroyBody(body);
  ++staticsStamp_;
}

ColliderState& PhysicsWorld::StateOf(const Collider2D& c) { return *c.state_; }
RigidbodyState& PhysicsWorld::StateOf(const Rigidbody2D& rb) { return *rb.state_; }
// A collider out of the world has id 0, so a reference taken then never resolves.
ColliderRef PhysicsWorld::RefOf(const Collider2D& c) { return {c.state_->slot, c.state_->id}; }

Collider2D* PhysicsWorld::Resolve(ColliderRef r) const {
  Collider2D* c = ColliderAt(r.slot);
  // Slots are reused and a collider gets a new id each time it enters the world, so the slot alone
  // proves nothing. A reference taken before a collider left fails here even if the same collider
  // has come back.
  if (!c || r.id == 0 || !c->state_->inWorld || c->state_->id != r.id) return nullptr;
  return c;
}

// ---- colliders ----

void PhysicsWorld::RegisterCollider(Collider2D* c) {
  // The slot is held from registration to unregistration, however often the collider enters and
  // leaves the world in between. Freed slots are used up before the table grows.
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[slot] = c;
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back(c);
  }
  c->state_->slot = slot;
}

void PhysicsWorld::UnregisterCollider(Collider2D* c) {
  // Leaves the world while the slot is still valid, since Detach reports the collider to
  // triggers_.
  RemoveCollider(c);
  uint32_t slot = c->state_->slot;
  // The slot is UINT32_MAX after the first call, so a second one cannot put the same slot on the
  // free list twice.
  if (slot < slots_.size() && slots_[slot] == c) {
    slots_[slot] = nullptr;
    freeSlots_.push_back(slot);
  }
  c->state_->slot = UINT32_MAX;
}

Rigidbody2D* PhysicsWorld::FindBody(const Collider2D& c) {
  // Starts at the collider's own object and climbs to the root. A body that is not in the world is
  // passed over and the search goes on above it; of two bodies on one object the first in
  // component order wins.
  for (GameObject* g = c.gameObject(); g; g = g->parentObject()) {
    for (auto& comp : g->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->state_->inWorld) return rb;
  }
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  ColliderState& st = *c->state_;
  if (st.inWorld) return;
  st.inWorld = true;
  // Id 0 means "not in the world", so the counter steps over it when it wraps.
  if (++nextId_ == 0) ++nextId_;
  st.id = nextId_;
  Attach(c, FindBody(*c));
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  ColliderState& st = *c->state_;
  if (!st.inWorld) return;
  // Must come before the id is cleared: Detach hands st.id to triggers_.
  Detach(c);
  st.inWorld = false;
  st.id = 0;
}

void PhysicsWorld::RebuildCollider(Collider2D* c) {
  ColliderState& st = *c->state_;
  if (!st.inWorld) return;
  // Kept aside because Detach clears st.rb. The id does not change here, so references to the
  // collider stay good through a rebuild.
  Rigidbody2D* rb = st.rb;
  Detach(c);
  Attach(c, rb ? rb : FindBody(*c));
}

void PhysicsWorld::CreateFixture(Collider2D* c, b2Body* body) {
  ColliderState& st = *c->state_;
  st.fixture = nullptr;
  const b2Shape* shape = st.shape.get();
  // A collider without a usable shape stays in its list but has no fixture, so st.fixture may be
  // null anywhere below.
  if (!shape || !body) return;
  b2FixtureDef fd;
  fd.shape = shape;
  fd.isSensor = c->isTrigger();
  fd.friction = c->friction();
  fd.restitution = c->bounciness();
  // One density for all fixtures gives the body's mass its proportions; UpdateMass then scales the
  // total to the mass asked for.
  fd.density = 1;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  // Box2D clones the shape, so a later change to st.shape reaches the fixture only by making a new
  // one, as RefreshShape does.
  st.fixture = body->CreateFixture(&fd);
}

void PhysicsWorld::Attach(Collider2D* c, Rigidbody2D* rb) {
  ColliderState& st = *c->state_;
  Transform& t = *c->transform();
  // Expects a collider that is not attached: the links are overwritten, not released. Layer,
  // version and scale are noted so that SyncTransforms can tell what changed since.
  st.rb = rb;
  st.layer = c->gameObject()->layer();
  st.version = t.version();
  st.scale = Scale2(t);
  if (rb) {
    RigidbodyState& rs = *rb->state_;
    st.listIndex = static_cast<int>(rs.colliders.size());
    rs.colliders.push_back(c);
    if (rb->isSwept()) {
      // With no Box2D body to measure from, the shape is placed relative to the rigidbody's
      // transform, and no fixture is made.
      G::BuildLocalShape(*c, G::WorldTransform(*rb->transform()), st.shape);
    } else {
      G::BuildLocalShape(*c, rs.body->GetTransform(), st.shape);
      CreateFixture(c, rs.body);
      // Adding a fixture makes Box2D work out the mass from density again, which would lose the
      // mass set on the rigidbody.
      if (rs.body->GetType() == b2_dynamicBody) UpdateMass(rb);
      StillChanged(c);
    }
    return;
  }
  // No body above: the collider gets a static body at its own pose. Its local shape then carries
  // only scale and offset, so a later move or turn needs no new shape.
  b2Transform xf = G::WorldTransform(t);
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = xf.p;
  def.angle = xf.q.GetAngle();
  st.ownBody = world_->CreateBody(&def);
  G::BuildLocalShape(*c, st.ownBody->GetTransform(), st.shape);
  CreateFixture(c, st.ownBody);
  st.listIndex = static_cast<int>(statics_.size());
  statics_.push_back(c);
  ++staticsStamp_;
  triggers_.Changed(*c);
}

void PhysicsWorld::Detach(Collider2D* c) {
  ColliderState& st = *c->state_;
  // Comes first because Still reads st.rb and st.ownBody, which are cleared below. A collider with
  // a change still queued is reported too, even if it no longer counts as still.
  if (Still(st) || st.changedIndex >= 0) triggers_.Left(*c, st.id);
  if (st.rb) {
    Rigidbody2D* rb = st.rb;
    RigidbodyState& rs = *rb->state_;
    // The last collider takes the freed place, so the list changes under anyone walking it;
    // RemoveBody walks a copy for this reason.
    SwapRemove(rs.colliders, st.listIndex, [](Collider2D* m, int i) { m->state_->listIndex = i; });
    if (st.fixture && rs.body) {
      rs.body->DestroyFixture(st.fixture);
      if (rs.body->GetType() == b2_dynamicBody) UpdateMass(rb);
    }
  } else if (st.ownBody) {
    // Destroying the body takes its fixture along, so the fixture is not destroyed separately.
    world_->DestroyBody(st.ownBody);
    SwapRemove(statics_, st.listIndex, [](Collider2D* m, int i) { m->state_->listIndex = i; });
    ++staticsStamp_;
  }
  // The id and inWorld are left alone, so that RebuildCollider and RemoveBody can attach the
  // collider again as the same one.
  st.rb = nullptr;
  st.ownBody = nullptr;
  st.fixture = nullptr;
  st.listIndex = -1;
  st.shape.kind = ColliderShape::Kind::None;
}

void PhysicsWorld::RefreshShape(Collider2D* c, b2Body* body) {
  ColliderState& st = *c->state_;
  // The body passed in must be the one that holds the fixture. Mass is not updated here:
  // SyncTransforms does that once per body after all its colliders are done.
  if (st.ownBody) ++staticsStamp_;
  if (st.fixture) body->DestroyFixture(st.fixture);
  st.fixture = nullptr;
  st.scale = Scale2(*c->transform());
  G::BuildLocalShape(*c, body->GetTransform(), st.shape);
  CreateFixture(c, body);
  StillChanged(c);
}

void PhysicsWorld::Refilter(Collider2D* c) {
  ColliderState& st = *c->state_;
  st.layer = c->gameObject()->layer();
  // Makes Box2D ask ShouldCollide again for contacts that already exist; otherwise they would go
  // on under the old layer.
  if (st.fixture) st.fixture->Refilter();
  StillChanged(c);
}

void PhysicsWorld::TriggerFlagChanged(Collider2D* c) {
  if (c->state_->inWorld) StillChanged(c);
}

bool PhysicsWorld::Still(const ColliderState& st) {
  // Still means not driven by forces or by the sweep: a static body of its own, or a static or
  // kinematic rigidbody. A swept body has no Box2D body and so is never still.
  if (!st.rb) return st.ownBody != nullptr;
  const b2Body* body = st.rb->state_->body;
  return body && body->GetType() != b2_dynamicBody;
}

void PhysicsWorld::StillChanged(Collider2D* c) {
  if (Still(*c->state_)) triggers_.Changed(*c);
}

void PhysicsWorld::BodyMoved(Rigidbody2D* rb) {
  if (!rb->state_->inWorld) return;
  for (Collider2D* c : rb->state_->colliders) StillChanged(c);
}

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  RigidbodyState& rs = *rb->state_;
  if (rs.inWorld) return;
  // Set before Rehome, whose FindBody passes over bodies that are not in the world.
  rs.inWorld = true;
  Transform& t = *rb->transform();
  rs.version = t.version();
  if (rb->isSwept()) {
    Vector3 p = t.position();
    rs.pos = {p.x, p.y};
    rs.z = p.z;
    rs.angle = t.rotation();
    // Copied into the state because RemoveBody picks the list to remove from by this value.
    rs.drifting = rb->drifting_;
    auto& list = rs.drifting ? drifting_ : swept_;
    rs.listIndex = static_cast<int>(list.size());
    list.push_back(rb);
  } else {
    b2Transform xf = G::WorldTransform(t);
    b2BodyDef def;
    def.type = ToB2(rb->type_);
    def.position = xf.p;
    def.angle = xf.q.GetAngle();
    // Velocity and sleep come from the component, where RemoveBody saved them, so a rebuilt body
    // goes on as it was.
    def.linearVelocity = G::ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation_;
    def.awake = !rb->sleeping_;
    def.enabled = rb->simulated_;
    rs.body = world_->CreateBody(&def);
    rs.listIndex = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
  }
  // Colliders that entered the world earlier may be standing as statics or hanging on a body
  // higher up; those for which this body is now the nearest move over.
  Rehome(rb->gameObject(), rb);
  if (rs.body && rs.body->GetType() == b2_dynamicBody) {
    UpdateMass(rb);
    // A force stored in the state is handed over once and then cleared, so that a later AddBody
    // does not apply it again.
    if (rs.force.x != 0 || rs.force.y != 0) rs.body->ApplyForceToCenter(G::ToB2(rs.force), true);
    rs.force = {};
  }
}

void PhysicsWorld::Rehome(GameObject* g, Rigidbody2D* rb) {
  // The common case, a body alone on its object (the pieces of a break), asks nothing more.
  if (g->transform()->childCount() == 0 && !g->GetComponent<Collider2D>()) return;
  for (auto& comp : g->components()) {
    auto* c = dynamic_cast<Collider2D*>(comp.get());
    // Colliders not yet in the world are left out, as AddCollider will look up their body itself.
    if (!c || !c->state_->inWorld || c->state_->rb == rb || FindBody(*c) != rb) continue;
    Detach(c);
    Attach(c, rb);
  }
  for (Transform* child : g->transform()->children()) {
    GameObject* cg = child->gameObject();
    if (!cg->activeInHierarchy()) continue;
    // An object with its own body in the world keeps its whole subtree.
    if (auto* own = cg->GetComponent<Rigidbody2D>(); own && own->state_->inWorld) continue;
    Rehome(cg, rb);
  }
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  RigidbodyState& rs = *rb->state_;
  if (!rs.inWorld) return;
  if (rs.body) {
    // While the body exists Box2D holds the live motion, so it is copied back before the body
    // goes.
    rb->velocity_ = G::FromB2(rs.body->GetLinearVelocity());
    rb->angularVelocity_ = rs.body->GetAngularVelocity() * Mathf::Rad2Deg;
    rb->sleeping_ = !rs.body->IsAwake();
  }
  // Detach shrinks rs.colliders, hence the copy. The colliders must be off before DestroyBody,
  // which would free their fixtures and leave the pointers in their states dangling.
  scratch_.assign(rs.colliders.begin(), rs.colliders.end());
  for (Collider2D* c : scratch_) Detach(c);
  if (rb->isSwept() || !rs.body) {
    SwapRemove(rs.drifting ? drifting_ : swept_, rs.listIndex,
               [](Rigidbody2D* m, int i) { m->state_->listIndex = i; });
  } else {
    SwapRemove(bodies_, rs.listIndex, [](Rigidbody2D* m, int i) { m->state_->listIndex = i; });
    world_->DestroyBody(rs.body);
    rs.body = nullptr;
  }
  rs.listIndex = -1;
  // Cleared before the colliders attach again, so that FindBody no longer finds this body and
  // looks further up.
  rs.inWorld = false;
  // A body switched off with its object takes its colliders along (they leave right after);
  // a body removed from a live object leaves them standing as static colliders.
  if (rb->gameObject()->activeInHierarchy())
    for (Collider2D* c : scratch_)
      if (c->state_->inWorld) Attach(c, FindBody(*c));
  scratch_.clear();
}

void PhysicsWorld::RebuildBody(Rigidbody2D* rb) {
  if (!rb->state_->inWorld) return;
  // In between, the colliders may stand as statics or on a higher body; AddBody's Rehome fetches
  // them back with their ids unchanged.
  RemoveBody(rb);
  AddBody(rb);
}

void PhysicsWorld::UpdateMass(Rigidbody2D* rb) {
  b2Body* body = rb->state_->body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Starts from what the fixtures weigh at density 1. Two unit boxes weigh 2; with mass_ 6, k is
  // 3, so the mass becomes 6 and the inertia triples. The centre of mass stays put. A mass of zero
  // on either side leaves Box2D's values and avoids the division.
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  if (md.mass > 0 && rb->mass_ > 0) {
    float k = rb->mass_ / md.mass;
    md.mass = rb->mass_;
    md.I *= k;
    body->SetMassData(&md);
  }
}

// ---- filtering ----

void PhysicsWorld::SetLayerMask(int layer, uint32_t mask) {
  bool changed = false;
  for (int other = 0; other < 32; ++other) {
    bool want = (mask >> other) & 1u;
    // Both rows are written so the table stays symmetric. Clearing bit 5 in the mask for layer 3
    // clears bit 5 of row 3 and bit 3 of row 5. The layer must be 0 to 31, as it is also a shift
    // count.
    for (auto [a, b] : {std::pair{layer, other}, std::pair{other, layer}}) {
      uint32_t bit = 1u << b;
      uint32_t before = collide_[a];
      collide_[a] = want ? (before | bit) : (before & ~bit);
      changed |= collide_[a] != before;
    }
  }
  if (!changed) return;
  triggers_.Invalidate();
  // Only colliders on Box2D bodies are visited; those of swept bodies have no fixture to refilter.
  for (Collider2D* c : statics_) Refilter(c);
  for (Rigidbody2D* rb : bodies_)
    for (Collider2D* c : rb->state_->colliders) Refilter(c);
}

bool PhysicsWorld::Collides(const Collider2D& a, const Collider2D& b) const {
  return LayersCollide(a.state_->layer, b.state_->layer);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  return ca && cb && Collides(*ca, *cb);
}

// ---- placing bodies ----

bool PhysicsWorld::Simulated(const Collider2D& c) {
  const ColliderState& st = *c.state_;
  return st.inWorld && st.shape.get() && (!st.rb || st.rb->simulated_);
}

b2Transform PhysicsWorld::BodyTransform(const Collider2D& c) const {
  const ColliderState& st = *c.state_;
  // A fixture's body has the pose Box2D works with. A swept body uses the pose in its state only
  // while its transform's version matches; once something else has moved the transform, the
  // transform wins.
  if (st.fixture) return st.fixture->GetBody()->GetTransform();
  if (st.rb && st.rb->isSwept()) {
    const RigidbodyState& rs = *st.rb->state_;
    if (st.rb->transform()->version() == rs.version)
      return b2Transform(G::ToB2(rs.pos), b2Rot(rs.angle * Mathf::Deg2Rad));
    return G::WorldTransform(*st.rb->transform());
  }
  return G::WorldTransform(*c.transform());
}

void PhysicsWorld::SyncTransforms() {
  for (Collider2D* c : statics_) {
    ColliderState& st = *c->state_;
    Transform& t = *c->transform();
    uint64_t v = t.version();
    if (v != st.version) {
      st.version = v;
      b2Transform xf = G::WorldTransform(t);
      st.ownBody->SetTransform(xf.p, xf.q.GetAngle());
      ++staticsStamp_;
      triggers_.Changed(*c);
      // Position and turn are the body's business; only a new scale changes the shape itself.
      if (Scale2(t) != st.scale) RefreshShape(c, st.ownBody);
    }
    if (c->gameObject()->layer() != st.layer) Refilter(c);
  }
  for (Rigidbody2D* rb : bodies_) {
    RigidbodyState& rs = *rb->state_;
    Transform& t = *rb->transform();
    uint64_t v = t.version();
    bool moved = v != rs.version;
    if (moved) {
      rs.version = v;
      b2Transform xf = G::WorldTransform(t);
      // The body is placed before its colliders are looked at, because RefreshShape measures their
      // shapes against the body's transform.
      rs.body->SetTransform(xf.p, xf.q.GetAngle());
      BodyMoved(rb);
    }
    bool reshaped = false;
    for (Collider2D* c : rs.colliders) {
      ColliderState& st = *c->state_;
      Transform& ct = *c->transform();
      uint64_t cv = ct.version();
      if (cv != st.version) {
        st.version = cv;
        // A collider on a child may have moved against its body; on the body's own object only
        // a new scale matters.
        if (c->gameObject() != rb->gameObject() || Scale2(ct) != st.scale) {
          RefreshShape(c, rs.body);
          reshaped = true;
        }
      }
      if (c->gameObject()->layer() != st.layer) Refilter(c);
    }
    if (reshaped) UpdateMass(rb);
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    RigidbodyState& rs = *rb->state_;
    b2Body* body = rs.body;
    // Sleeping, disabled and static bodies have not been moved by the step, so their transforms
    // are not touched and keep their versions.
    if (body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) continue;
    if (body->GetType() == b2_kinematicBody && body->GetLinearVelocity().LengthSquared() == 0 &&
        body->GetAngularVelocity() == 0)
      continue;
    Transform& t = *rb->transform();
    b2Vec2 p = body->GetPosition();
    // Box2D knows no depth, so z is carried over from the transform.
    t.SetPosition(Vector3{p.x, p.y, t.position().z});
    if (!rb->freezeRotation_ || body->GetType() == b2_kinematicBody)
      t.SetRotation(body->GetAngle() * Mathf::Rad2Deg);
    // Noted after both writes, so that the next SyncTransforms does not take them for an outside
    // move and place the body again.
    rs.version = t.version();
    // Moving the body's object can also change the versions of child transforms. Without this the
    // next sync would rebuild those fixtures for nothing.
    for (Collider2D* c : rs.colliders) c->state_->version = c->transform()->version();
    if (body->GetType() == b2_kinematicBody) BodyMoved(rb);
  }
}

bool PhysicsWorld::BodiesHaveFixtures() const {
  // Looks at rigidbodies only; the bodies that lone static colliders own are not counted.
  for (const Rigidbody2D* rb : bodies_)
    if (rb->state_->body->GetFixtureList()) return true;
  return false;
}

bool PhysicsWorld::Box2DHasWork() {
  // A dynamic body, even asleep, may be woken or paired; an awake kinematic one moves or dozes off.
  for (Rigidbody2D* rb : bodies_) {
    const b2Body* body = rb->state_->body;
    if (body->GetType() == b2_dynamicBody) return true;
    if (body->GetType() == b2_kinematicBody && body->IsAwake() && body->IsEnabled()) return true;
  }
  if (world_->GetContactCount() > 0 || world_->GetJointCount() > 0) return true;
  // Still bodies moved since the last step wait in the broad phase; without a dynamic body they
  // pair with nothing, but Box2D's step would have cleared them.
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
  return false;
}

// ---- the step ----

void PhysicsWorld::OnFixedStep() {
  const float dt = Time::fixedDeltaTime;
  // Gravity is a plain setting that may change at any time, so it is passed on every step.
  world_->SetGravity(G::ToB2(Physics2D::gravity));
  SyncTransforms();
  // Without a body to move or a contact to keep, Box2D's step would change nothing.
  if (Box2DHasWork()) {
    world_->Step(dt, std::max(1, Physics2D::velocityIterations), std::max(1, Physics2D::positionIterations));
    WriteBack();
  }
  solver_.maxImpacts = std::max(1, Physics2D::maxSweptImpacts);
  // Runs after WriteBack, so swept bodies meet the others where this step has left them.
  solver_.Step(*this, dt);
  triggers_.Run(*this);
  contacts_.EndStep();
  // Last of all: Box2D locks its world while stepping, so BeginContact only records, and listeners
  // hear of contacts once the step is over.
  contacts_.Deliver(*this);
}

void PhysicsWorld::OnLateFrame() {
  // With no ball out, still bodies made this frame (a level's board as it loads, a new row) are
  // paired and put in their cells now rather than in the next step, which may be a volley's
  // first. During a volley this waits for the step, so that a break's frame does not pay twice.
  if (!swept_.empty()) return;
  Box2DHasWork();  // with nothing for Box2D to do, it clears what moved
  staticGrid();
}

void PhysicsWorld::OnRunReset() {
  contacts_.Clear();
  triggers_.Invalidate();
  // Before NewWorld, which reads the gravity setting.
  Physics2D::ResetSettings();
  // A clean world when nothing is left in it, so a new run places bodies exactly as the first.
  if (statics_.empty() && bodies_.empty() && world_->GetBodyCount() == 0) NewWorld();
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb) return;
  // One sensor is enough to make the pair a trigger. Sensors have no contact points, so nothing
  // below would apply to them.
  if (fa->IsSensor() || fb->IsSensor()) {
    contacts_.AddTrigger(*ca, *cb);
    return;
  }
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int count = std::min(contact->GetManifold()->pointCount, 2);
  Vector2 points[2];
  float seps[2] = {0, 0};
  for (int i = 0; i < count; ++i) {
    points[i] = G::FromB2(wm.points[i]);
    seps[i] = wm.separations[i];
  }
  // Without a contact point the centre of A's body stands in as the place to measure both
  // velocities.
  b2Vec2 at = count > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
  // Box2D calls this before it solves the contact, so these are the speeds of approach, not those
  // after the bounce.
  Vector2 va = G::FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
  Vector2 vb = G::FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
  // Box2D's normal points from A to B, so the order of the two colliders, and of va and vb, must
  // match it.
  contacts_.AddCollision(*ca, *cb, G::FromB2(wm.normal), points, seps, count, va, vb);
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
  // Materials are shared and may change at any time: mix them afresh every step.
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  // Bounciness 0.2 against 0.8 gives 0.8; friction 0.4 against 0.9 gives the root of 0.36, which
  // is 0.6. A negative product counts as 0, so the root is never taken of a negative number.
  contact->SetRestitution(std::max(ca->bounciness(), cb->bounciness()));
  contact->SetFriction(std::sqrt(std::max(0.f, ca->friction() * cb->friction())));
}

}  // namespace engine
