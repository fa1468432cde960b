#pragma once
// Engine-internal: what the physics world keeps for one rigidbody. Never included by game code.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/core/Vector.h"

namespace engine {

class Collider2D;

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
};

}  // namespace engine
