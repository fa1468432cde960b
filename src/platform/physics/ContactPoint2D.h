#pragma once
#include "platform/core/Vector.h"

namespace engine {

// One point of a contact, as seen by the object receiving it.
struct ContactPoint2D {
  Vector2 point;   // world position of the touch
  Vector2 normal;  // unit normal pointing from the other collider towards this object
  float separation = 0;
};

}  // namespace engine
