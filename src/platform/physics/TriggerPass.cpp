#include "physics/TriggerPass.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "physics/ColliderState.h"
#include "physics/ContactQueue.h"
#include "physics/PhysicsGeometry.h"
#include "physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "physics/RigidbodyState.h"

namespace engine {

TriggerPass::TriggerPass() {
  found_.reserve(256);
  candidates_.reserve(64);
}

void TriggerPass::Visit(PhysicsWorld& world, Collider2D* trigger) {
  ColliderState& st = PhysicsWorld::StateOf(*trigger);
  if (!trigger->isTrigger() || !st.fixture || !st.fixture->GetBody()->IsEnabled()) return;
  b2Body* body = st.fixture->GetBody();
  const b2Transform& xf = body->GetTransform();
  const b2Shape* shape = st.fixture->GetShape();
  candidates_.clear();
  FixtureCollector collect;
  collect.out = &candidates_;
  world.world().QueryAABB(&collect, PhysicsGeometry::ExactAABB(shape, xf));
  for (b2Fixture* f : candidates_) {
    // Pairs with a dynamic body are Box2D's own; swept bodies are not in Box2D's world.
    if (f->GetBody() == body || f->GetBody()->GetType() == b2_dynamicBody) continue;
    Collider2D* other = PhysicsWorld::ColliderOf(f);
    if (!other || !world.Collides(*trigger, *other)) continue;
    if (!PhysicsGeometry::Overlap(shape, xf, f->GetShape(), f->GetBody()->GetTransform())) continue;
    uint32_t a = st.id, b = PhysicsWorld::StateOf(*other).id;
    found_.push_back({ContactQueue::Key(std::min(a, b), std::max(a, b)), trigger, other});
  }
}

void TriggerPass::Run(PhysicsWorld& world) {
  found_.clear();
  for (Collider2D* c : world.statics()) Visit(world, c);
  for (Rigidbody2D* rb : world.bodies()) {
    if (rb->bodyType() == RigidbodyType2D::Dynamic) continue;
    for (Collider2D* c : PhysicsWorld::StateOf(*rb).colliders) Visit(world, c);
  }
  // Two triggers find each other twice; keep one finding.
  std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
  found_.erase(std::unique(found_.begin(), found_.end(),
                           [](const Found& x, const Found& y) { return x.key == y.key; }),
               found_.end());
  ContactQueue& q = world.contacts();
  for (const Found& f : found_) {
    q.Touching(f.key);
    if (!q.WasTouching(f.key)) q.AddTrigger(*f.trigger, *f.other);
  }
}

}  // namespace engine
