#pragma once
#include <string>

namespace engine {

// Surface of a collider. Shared by reference: changing a material changes every collider that
// uses it, from the next physics step on. Two surfaces in contact bounce by the larger
// bounciness and rub by the geometric mean of their frictions.
struct PhysicsMaterial2D {
  std::string name;
  float bounciness = 0.f;  // 0 stops the normal speed, 1 keeps it
  float friction = 0.4f;
};

}  // namespace engine
