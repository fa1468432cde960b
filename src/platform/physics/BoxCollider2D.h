/*
 * Declares a box collider that adds only a size, 1 by 1 by default, to the base.
 */
#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 s);
  void GetShape(ColliderShape& out) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
