#pragma once
// Engine-internal: what the physics world keeps for one rigidbody. Never included by game code.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/core/Vector.h"

namespace engine {

class Collider2D;

// Swept bodies: a stretch of path found clear of every still collider the body meets, so legs
// along it need no look at the grid. Good while the grid, the layers met and the radius stay.
struct SweptClearance {
  b2Vec2 from{0, 0}, along{0, 0};  // the centre's path: from, from + along
  float until = -1;                // clear up to this share of `along`; below 0: none
  float radius = 0;                // the circle's
  // Worked out once for the test of each leg: `until` and the square of how far off the line a
  // leg may stray (well inside how far every box stays from it), both times |along|^2.
  float untilAlong = 0, asideAlong = 0;
  uint32_t mask = 0;
  uint64_t gridStamp = 0;
  float steps = 2;  // how many steps past a leg the next look along the path goes
};

struct RigidbodyState {
  bool inWorld = false;
  b2Body* body = nullptr;              // none for swept bodies
  std::vector<Collider2D*> colliders;  // attached colliders in the world
  int listIndex = -1;                  // in the world's body, swept or drifting list
  bool drifting = false;               // in the drifting list
  uint64_t version = ~0ull;            // transform version after the last read or write
  Vector2 pos;                         // swept: world position
  float z = 0;                         // swept: world z, kept when writing back
  float angle = 0;                     // swept: world rotation, degrees
  Vector2 force;                       // force waiting for the next step
  SweptClearance clearance;            // swept circles
};

}  // namespace engine
