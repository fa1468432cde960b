#include "pieces/SelfDestructShatter.h"

#include "platform/core/Reflection.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<SelfDestructShatter>("SelfDestructShatter");
}  // namespace

void SelfDestructShatter::Update() {
  engine::Transform* t = transform();
  if (t->childCount() == 0) {
    engine::Destroy(gameObject());
    return;
  }
  // Backwards: outside a frame a destroy takes the child out of the list at once.
  for (int i = t->childCount() - 1; i >= 0; --i) {
    engine::GameObject* piece = t->GetChild(i)->gameObject();
    if (!piece->destroyed() && piece->transform()->position().y < kFloorOfTheWorld) engine::Destroy(piece);
  }
}
