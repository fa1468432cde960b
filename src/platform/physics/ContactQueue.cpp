#include "physics/ContactQueue.h"

#include <algorithm>

#include "physics/PhysicsWorld.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

ContactQueue::ContactQueue() {
  events_.reserve(512);
  prev_.reserve(512);
  now_.reserve(512);
}

void ContactQueue::AddCollision(const Collider2D& a, const Collider2D& b, Vector2 normal,
                                const Vector2* points, const float* separations, int count, Vector2 velA,
                                Vector2 velB) {
  Event& e = events_.emplace_back();
  e.trigger = false;
  e.a = PhysicsWorld::RefOf(a);
  e.b = PhysicsWorld::RefOf(b);
  e.normal = normal;
  e.count = std::clamp(count, 0, 2);
  for (int i = 0; i < e.count; ++i) {
    e.points[i] = points[i];
    e.separations[i] = separations[i];
  }
  e.velA = velA;
  e.velB = velB;
}

void ContactQueue::AddTrigger(const Collider2D& a, const Collider2D& b) {
  Event& e = events_.emplace_back();
  e.trigger = true;
  e.a = PhysicsWorld::RefOf(a);
  e.b = PhysicsWorld::RefOf(b);
  e.count = 0;
}

bool ContactQueue::WasTouching(uint64_t key) const {
  return std::binary_search(prev_.begin(), prev_.end(), key);
}

void ContactQueue::CarryOver(uint32_t firstId) {
  auto lo = std::lower_bound(prev_.begin(), prev_.end(), Key(firstId, 0));
  for (auto it = lo; it != prev_.end() && (*it >> 32) == firstId; ++it) now_.push_back(*it);
}

void ContactQueue::EndStep() {
  std::sort(now_.begin(), now_.end());
  now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
  prev_.swap(now_);
  now_.clear();
}

void ContactQueue::Clear() {
  events_.clear();
  prev_.clear();
  now_.clear();
}

void ContactQueue::Deliver(PhysicsWorld& world) {
  // Handlers may switch objects off, destroy them or move them; they cannot add events (only a
  // step does), so the list stays put while it is walked.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event& e = events_[i];
    DeliverOne(world, e, true);
    DeliverOne(world, e, false);
  }
  events_.clear();
}

void ContactQueue::DeliverOne(PhysicsWorld& world, const Event& e, bool toA) {
  ColliderRef selfRef = toA ? e.a : e.b;
  ColliderRef otherRef = toA ? e.b : e.a;
  Collider2D* self = world.Resolve(selfRef);
  Collider2D* other = world.Resolve(otherRef);
  if (!self || !other) return;

  Collision2D col;
  if (!e.trigger) {
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attachedRigidbody();
    col.otherRigidbody = self->attachedRigidbody();
    col.gameObject = other->gameObject();
    col.transform = other->transform();
    col.relativeVelocity = toA ? e.velB - e.velA : e.velA - e.velB;
    col.contactCount = e.count;
    Vector2 n = toA ? -e.normal : e.normal;  // from the other collider towards this object
    for (int i = 0; i < e.count; ++i) col.contacts[i] = {e.points[i], n, e.separations[i]};
    if (e.count == 0) col.contacts[0].normal = n;
  }

  // The collider's own object, and its body's object when the collider sits on a child.
  GameObject* targets[2] = {self->gameObject(), nullptr};
  if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != targets[0])
    targets[1] = rb->gameObject();
  uint64_t departures = world.departures();
  for (GameObject* g : targets) {
    if (!g) continue;
    // Like the engine this mirrors, disabled behaviours hear contacts too (so they can enable
    // themselves in response); inactive objects do not.
    for (size_t k = 0; k < g->components().size(); ++k) {
      if (!g->activeInHierarchy()) return;
      Behaviour* b = g->components()[k].get();
      if (e.trigger)
        b->OnTriggerEnter2D(other);
      else
        b->OnCollisionEnter2D(col);
      // Switched off, disabled or destroyed by the handler: the rest of this event is dropped.
      // Only a collider leaving the world can make a reference stop resolving.
      if (world.departures() != departures) {
        if (!world.Resolve(selfRef) || !world.Resolve(otherRef)) return;
        departures = world.departures();
      }
    }
  }
}

}  // namespace engine
