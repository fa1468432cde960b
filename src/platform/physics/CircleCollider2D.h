/*
 * Declares a circle collider that adds only a radius, 0.5 by default, to the base.
 */
#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  void GetShape(ColliderShape& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
