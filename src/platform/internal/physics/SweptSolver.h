#pragma once
// Engine-internal: moves swept bodies (balls) through the Box2D world. Box2D's broad phase finds
// what a step's path may meet; circles meet it exactly (edges pushed out by the radius, rounded
// corners), other outlines by b2ShapeCast, which cannot see a face reached by sliding off a
// corner it touches and so is no more than the fallback.
#include <box2d/box2d.h>

#include <vector>

namespace engine {

class Collider2D;
class PhysicsWorld;
class Rigidbody2D;

class SweptSolver {
 public:
  SweptSolver();
  // Each swept body: along its velocity to the first solid collider its layer meets, reflect,
  // go on with the rest of the step; at most `maxImpacts` impacts a step.
  void Step(PhysicsWorld& world, float dt);
  int maxImpacts = 8;

 private:
  void Move(PhysicsWorld& world, Rigidbody2D& rb, float dt);
  void TouchTrigger(PhysicsWorld& world, Collider2D& self, Collider2D& other);
  void OverlapTriggers(PhysicsWorld& world, Collider2D& self, const b2Shape* shape, const b2Transform& xf);
  struct Touch {
    float lambda;
    Collider2D* other;
  };
  std::vector<b2Fixture*> candidates_;
  std::vector<Touch> touches_;
  std::vector<uint32_t> touched_;  // ids already touched by this body in this step
};

}  // namespace engine
