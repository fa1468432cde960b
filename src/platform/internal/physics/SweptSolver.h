#pragma once
// Engine-internal: moves swept bodies (balls) through the Box2D world. The world's grid of still
// colliders (and Box2D's broad phase, for colliders on bodies) finds what a step's path may meet;
// circles meet it exactly (edges pushed out by the radius, rounded corners), after a cheap look
// at the box around each candidate has passed over those the path never comes near or cannot
// reach before the nearest hit so far; other outlines meet it by b2ShapeCast, which cannot see a
// face reached by sliding off a corner it touches and so is no more than the fallback.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "physics/RigidbodyState.h"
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
  // Off: every candidate goes through the exact test, none is passed over by the cheap ones
  // first (the reference the shortcuts must match, bit for bit).
  void SetShortcuts(bool on) { shortcuts_ = on; }
  // Legs swept so far, and of them those that kept to a stretch already found clear.
  uint64_t legs() const { return legs_; }
  uint64_t clearLegs() const { return clearLegs_; }

 private:
  // What a step needs to know of the body's own collider.
  struct Mover {
    Collider2D* self;
    const b2Shape* shape;
    b2DistanceProxy proxy;  // outlines other than circles
    b2Rot rot;
    bool circle;
    bool trigger;
    float bounce;
    uint32_t mask;              // the layers it meets
    SweptClearance* clearance;  // circles, while the shortcuts are on and no body has fixtures
  };
  // A circle's leg: from c by d, and how near its path must come to a box to reach what is in it.
  struct Leg {
    b2Vec2 c, d, inv;  // inv: 1 / d per axis, where d is not nearly 0
    float r, reach;
    // The centre's path from c by d; reach: the radius and a margin past rounding.
    static Leg Of(b2Vec2 c, b2Vec2 d, float r);
    // Whether the centre's path comes within `reach` of the box, and from when on.
    bool Near(const b2AABB& box, float& from) const;
  };
  // The first solid collider on one leg of the path, at `lambda` (a share of the leg).
  struct Impact {
    float lambda = 2.f;
    Collider2D* other = nullptr;
    b2Fixture* moving = nullptr;  // its fixture when it rides on a body (still ones stand still)
    b2Vec2 normal{0, 0};          // from the collider hit towards the body
    b2Vec2 point{0, 0};
  };
  struct Touch {
    float lambda;
    Collider2D* other;
  };

  // Fixtures on bodies (not in the grid) whose exact boxes meet `box`, from Box2D's tree.
  template <typename Visit>
  void ForEachBodyFixture(PhysicsWorld& world, const b2AABB& box, Visit&& visit);
  void Move(PhysicsWorld& world, Rigidbody2D& rb, float dt);
  static uint64_t FollowTransform(Rigidbody2D& rb);
  static Collider2D* RefreshColliders(Rigidbody2D& rb, const b2Rot& rot);
  static b2Vec2 NextVelocity(Rigidbody2D& rb, float dt);
  void Sweep(PhysicsWorld& world, const Mover& m, b2Vec2& pos, b2Vec2& v, float dt);
  Impact FirstImpact(PhysicsWorld& world, const Mover& m, const b2Transform& xf, b2Vec2 d);
  // One candidate of a leg: a trigger met goes to touches_, a nearer solid one to `best`.
  // `grid`: the candidate's entry, when it is in the grid.
  void Consider(const Mover& m, const b2Transform& xf, b2Vec2 d, const Leg* leg, Collider2D* other,
                bool sensor, const b2Shape* os, const b2Transform& oxf, b2Fixture* moving,
                const StaticGrid::Entry* grid, Impact& best);
  bool StartsInside(const Mover& m, const b2Transform& xf, const Leg* leg, const b2Shape* os,
                    const b2Transform& oxf, const StaticGrid::Entry* grid) const;
  static bool Cast(const Mover& m, const b2Transform& xf, b2Vec2 d, const Leg* leg, const b2Shape* os,
                   const b2Transform& oxf, bool sensor, Impact& out);
  void TouchTriggersUpTo(PhysicsWorld& world, Collider2D& self, float reach);
  // Whether the leg from `xf` by `d` keeps to the body's clear stretch of path.
  bool Clear(const Mover& m, const b2Transform& xf, b2Vec2 d) const;
  // After a leg that met nothing near: how far past it, up to `ahead` more, the path stays clear.
  void LookAhead(const Mover& m, const b2Transform& xf, b2Vec2 d, b2Vec2 ahead);
  static b2Vec2 Bounce(PhysicsWorld& world, const Mover& m, const Impact& hit, b2Vec2 v);
  static void Settle(Rigidbody2D& rb, b2Vec2 start, b2Vec2 pos, b2Vec2 v);
  static void Turn(Rigidbody2D& rb, float dt);
  static void StampColliders(Rigidbody2D& rb);
  void TouchTrigger(PhysicsWorld& world, Collider2D& self, Collider2D& other);
  void OverlapTriggers(PhysicsWorld& world, const Mover& m, const b2Transform& xf);

  std::vector<b2Fixture*> tree_;
  int near_ = 0;  // the last leg's candidates its path came near
  uint64_t legs_ = 0, clearLegs_ = 0;
  StaticGrid* grid_ = nullptr;  // this step's
  bool bodyFixtures_ = false;   // this step's: whether Box2D's tree is asked too
  bool shortcuts_ = true;
  std::vector<Touch> touches_;
  std::vector<uint32_t> touched_;  // ids already touched by this body in this step
};

}  // namespace engine
