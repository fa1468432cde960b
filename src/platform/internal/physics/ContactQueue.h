#pragma once
// Engine-internal: contacts and trigger entries found during a fixed step, delivered after it,
// and the touching pairs that the engine's own passes remember from one step to the next.
#include <cstdint>
#include <vector>

#include "platform/core/Vector.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

// A collider as it was when the event was found: if it leaves the world (its object is switched
// off or destroyed, or it is disabled) before delivery, the id no longer matches.
struct ColliderRef {
  uint32_t slot = UINT32_MAX;
  uint32_t id = 0;
};

class ContactQueue {
 public:
  ContactQueue();

  // `normal` points from a towards b; velocities are those of the two bodies at the touch.
  void AddCollision(const Collider2D& a, const Collider2D& b, Vector2 normal, const Vector2* points,
                    const float* separations, int count, Vector2 velA, Vector2 velB);
  void AddTrigger(const Collider2D& a, const Collider2D& b);
  bool empty() const { return events_.empty(); }
  size_t size() const { return events_.size(); }

  // Pairs touching in this step (our own passes only; Box2D remembers its own).
  static uint64_t Key(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }
  bool WasTouching(uint64_t key) const;
  void Touching(uint64_t key) { now_.push_back(key); }
  // A sleeping swept collider keeps the triggers it was in.
  void CarryOver(uint32_t firstId);
  void EndStep();

  // Calls OnCollisionEnter2D / OnTriggerEnter2D on both objects, in the order found.
  void Deliver(PhysicsWorld& world);
  void Clear();

 private:
  struct Event {
    bool trigger = false;
    ColliderRef a, b;
    Vector2 normal;
    Vector2 points[2];
    float separations[2] = {0, 0};
    int count = 0;
    Vector2 velA, velB;
  };
  void DeliverOne(PhysicsWorld& world, const Event& e, bool toA);
  std::vector<Event> events_;
  std::vector<uint64_t> prev_, now_;
};

}  // namespace engine
