#pragma once
// Engine-internal: what the physics world keeps for one collider. Never included by game code.
#include <box2d/box2d.h>

#include <cstdint>

#include "platform/core/Vector.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// A collider's outline in its body's frame, as Box2D shapes.
struct LocalShape {
  ColliderShape::Kind kind = ColliderShape::Kind::None;
  b2CircleShape circle;
  b2PolygonShape polygon;
  const b2Shape* get() const {
    if (kind == ColliderShape::Kind::Circle) return &circle;
    if (kind == ColliderShape::Kind::Polygon) return &polygon;
    return nullptr;
  }
};

struct ColliderState {
  uint32_t slot = UINT32_MAX;  // in the world's handle table while the collider exists
  uint32_t id = 0;             // new each time it enters the world; 0 while out of it
  bool inWorld = false;
  Rigidbody2D* rb = nullptr;  // the body it rides on, if any
  b2Body* ownBody = nullptr;  // static body of a collider without a rigidbody
  b2Fixture* fixture = nullptr;
  int listIndex = -1;        // in the world's static list or in its rigidbody's list
  int layer = 0;             // layer the fixture was filtered with
  uint64_t version = ~0ull;  // transform version the body or shape was last placed for
  Vector2 scale{1, 1};       // lossy scale the shape was built with
  LocalShape shape;          // outline in the body's frame (swept bodies use it directly)
  int changedIndex = -1;     // in the trigger pass's list of still colliders to look at again
};

}  // namespace engine
