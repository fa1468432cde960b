#pragma once
// Engine-internal: Box2D makes no contacts between two bodies that are not dynamic, yet a still
// trigger must notice a still or kinematic collider (a blast over a block, a block reaching the
// fail line). Each fixed step this pass finds those overlaps and reports the new ones.
//
// Still colliders rarely move, so the pass keeps last step's pairs and looks again only at the
// colliders the world reports as attached, detached, refiltered, reshaped or moved since then.
// Swept balls never count: their triggers are the swept solver's.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class PhysicsWorld;

class TriggerPass {
 public:
  TriggerPass();
  void Run(PhysicsWorld& world);

  // A still collider in the world was attached, refiltered, reshaped or moved.
  void Changed(Collider2D& c);
  // A still collider is leaving the world; `id` is the one it had there.
  void Left(Collider2D& c, uint32_t id);
  // Everything is looked at afresh at the next run (the layer matrix changed, a new run).
  void Invalidate();
  // Bumped by every change above: unchanged, last step's pairs stand.
  uint64_t version() const { return version_; }
  // Off: every run searches every trigger (the reference the change tracking must match).
  void SetTracking(bool on) { tracking_ = on; }

 private:
  struct Found {
    uint64_t key;
    uint64_t rank;  // visiting order of the trigger: of two triggers, the first one found keeps the pair
    Collider2D* trigger;
    Collider2D* other;
  };
  void FullPass(PhysicsWorld& world);
  void Recheck(PhysicsWorld& world);
  // Pairs with `trigger` as the trigger.
  void Visit(PhysicsWorld& world, Collider2D* trigger);
  // Pairs with `other` as the collider a trigger overlaps.
  void VisitAsOther(PhysicsWorld& world, Collider2D* other);
  static bool Searches(const Collider2D& trigger);
  static uint64_t Rank(const Collider2D& trigger);
  void Push(Collider2D* trigger, Collider2D* other);
  static void SortUnique(std::vector<Found>& list);
  void Forget(Collider2D& c);

  std::vector<Found> pairs_;  // by key: what the last run found
  std::vector<Found> found_;
  std::vector<b2Fixture*> candidates_;
  std::vector<Collider2D*> changed_;
  std::vector<uint32_t> gone_;  // ids whose pairs are void
  bool all_ = true;
  bool tracking_ = true;
  uint64_t version_ = 0, seen_ = ~0ull;
};

}  // namespace engine
