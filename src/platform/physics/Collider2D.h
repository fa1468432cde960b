#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsMaterial2D.h"

namespace engine {

class Rigidbody2D;
struct ColliderState;

// Base of the 2D colliders. A collider is in the physics world while it is enabled and its
// object is active: switching either off takes it out at once, switching back returns it.
// Its body is the Rigidbody2D on its object or the nearest ancestor; without one it is a
// static collider that follows its object. Size, offset and scale follow the object's scale.
class Collider2D : public Behaviour {
 public:
  Collider2D();
  ~Collider2D() override;

  // A trigger is passed through; it reports OnTriggerEnter2D instead of contacts.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool t);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o);
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);
  float bounciness() const { return material_ ? material_->bounciness : 0.f; }
  float friction() const { return material_ ? material_->friction : 0.4f; }

  Rigidbody2D* attachedRigidbody() const;
  // World-space box around the collider as it stands now.
  Bounds bounds() const;
  // Whether the world point lies inside the collider.
  bool OverlapPoint(Vector2 point) const;

  // The outline in the object's own space (offset applied, scale not).
  virtual void GetShape(ColliderShape& out) const = 0;

  void EngineEnable() override;
  void EngineDisable() override;

 protected:
  // Subclasses call this when their outline changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vector2 offset_;
  std::shared_ptr<PhysicsMaterial2D> material_;
  std::unique_ptr<ColliderState> state_;
};

}  // namespace engine
