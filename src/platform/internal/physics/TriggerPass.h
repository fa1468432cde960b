#pragma once
// Engine-internal: Box2D makes no contacts between two bodies that are not dynamic, yet a still
// trigger must notice a still or kinematic collider (a blast over a block, a block reaching the
// fail line). Each fixed step this pass finds those overlaps and reports the new ones.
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

 private:
  void Visit(PhysicsWorld& world, Collider2D* trigger);
  struct Found {
    uint64_t key;
    Collider2D* trigger;
    Collider2D* other;
  };
  std::vector<Found> found_;
  std::vector<b2Fixture*> candidates_;
};

}  // namespace engine
