#pragma once
// Engine-internal: moves swept bodies (balls) through the Box2D world. The world's grid of still
// colliders (and Box2D's broad phase, for colliders on bodies) finds what a step's path may meet;
// circles meet it exactly (edges pushed out by the radius, rounded
// corners), other outlines by b2ShapeCast, which cannot see a face reached by sliding off a
// corner it touches and so is no more than the fallback.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "physics/StaticGrid.h"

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
  // What a step needs to know of the body's own collider.
  struct Mover {
    Collider2D* self;
    const b2Shape* shape;
    b2DistanceProxy proxy;
    b2Rot rot;
    bool circle;
    bool trigger;
    float bounce;
  };
  // The first solid collider on one leg of the path, at `lambda` (a share of the leg).
  struct Impact {
    float lambda = 2.f;
    b2Fixture* fixture = nullptr;
    b2Vec2 normal{0, 0};  // from the collider hit towards the body
    b2Vec2 point{0, 0};
  };
  struct Touch {
    float lambda;
    Collider2D* other;
  };

  // What the box may meet, each with its exact box: the grid's entries, then fixtures on bodies.
  void Gather(PhysicsWorld& world, const b2AABB& box);
  void Move(PhysicsWorld& world, Rigidbody2D& rb, float dt);
  static void FollowTransform(Rigidbody2D& rb);
  static Collider2D* RefreshColliders(Rigidbody2D& rb, const b2Rot& rot);
  static b2Vec2 NextVelocity(Rigidbody2D& rb, float dt);
  void Sweep(PhysicsWorld& world, const Mover& m, b2Vec2& pos, b2Vec2& v, float dt);
  Impact FirstImpact(PhysicsWorld& world, const Mover& m, const b2Transform& xf, b2Vec2 d);
  static bool Cast(const Mover& m, const b2Transform& xf, b2Vec2 d, const b2Fixture& f, bool sensor,
                   Impact& out);
  void TouchTriggersUpTo(PhysicsWorld& world, Collider2D& self, float reach);
  static b2Vec2 Bounce(PhysicsWorld& world, const Mover& m, const Impact& hit, b2Vec2 v);
  static void Settle(Rigidbody2D& rb, b2Vec2 start, b2Vec2 pos, b2Vec2 v);
  static void Turn(Rigidbody2D& rb, float dt);
  void TouchTrigger(PhysicsWorld& world, Collider2D& self, Collider2D& other);
  void OverlapTriggers(PhysicsWorld& world, Collider2D& self, const b2Shape* shape, const b2Transform& xf);

  std::vector<b2Fixture*> tree_;
  std::vector<StaticGrid::Entry> candidates_;
  StaticGrid* grid_ = nullptr;  // this step's
  bool bodyFixtures_ = false;   // this step's: whether Box2D's tree is asked too
  std::vector<Touch> touches_;
  std::vector<uint32_t> touched_;  // ids already touched by this body in this step
};

}  // namespace engine
