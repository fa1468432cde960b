/*
 * Destroys fallen child pieces each update, and the holder on an update that finds no children.
 */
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
  for (engine::Transform* child : t->children()) {
    engine::GameObject* piece = child->gameObject();
    // The check keeps a piece already destroyed from being destroyed twice.
    if (!piece->destroyed() && piece->transform()->position().y < kFloorOfTheWorld) engine::Destroy(piece);
  }
}
