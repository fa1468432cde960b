#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"

namespace engine {

class GameObject;

// Position, z-rotation and scale relative to the parent, and the ordered children
// (sibling order is drawing order).
class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
  }
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
  }
  void SetLocalScale(float s) { SetLocalScale(Vector3{s, s, 1}); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  float rotation() const;  // world degrees about z
  void SetRotation(float degrees);
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }
  Vector3 lossyScale() const;
  void Translate(Vector3 d) { SetPosition(position() + d); }

  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;
  Vector2 TransformDirection(Vector2 local) const;  // rotation only

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  // Room for `n` children, so that adding them later allocates nothing.
  void ReserveChildren(int n) { children_.reserve(static_cast<size_t>(n > 0 ? n : 0)); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A child by name, or a path "a/b/c" below this one; inactive objects are found too.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

  // Bumped on any change here or above; physics uses it to move bodies with their object.
  uint64_t version() const { return chainStale_ ? ChainVersion() : chainVersion_; }

 private:
  friend class GameObject;
  friend class ObjectRegistry;
  void Touch();
  void Detach();
  uint64_t ChainVersion() const;
  void MarkChainStale();
  struct Affine {
    float a, b, c, d, tx, ty;  // x' = a x + c y + tx; y' = b x + d y + ty
  };
  // Kept until this transform or one above it changes (every change takes a newer version).
  const Affine& World() const {
    if (version() != worldVersion_) UpdateWorld();
    return world_;
  }
  void UpdateWorld() const;

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  uint64_t version_ = 0;
  // version(), kept until this transform or one above changes; a stale one's children are stale.
  mutable uint64_t chainVersion_ = 0;
  mutable bool chainStale_ = true;
  // The last World() and the version it was worked out for.
  mutable Affine world_{};
  mutable uint64_t worldVersion_ = ~0ull;
  mutable bool worldMovesOnly_ = false;  // world_ has no rotation or scale
};

}  // namespace engine
