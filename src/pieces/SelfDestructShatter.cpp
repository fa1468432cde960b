#include "pieces/SelfDestructShatter.h"

#include "platform/core/Reflection.h"
#include "platform/render/ShardPool.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<SelfDestructShatter>("SelfDestructShatter");
}  // namespace

void SelfDestructShatter::Update() {
  engine::Transform* t = transform();
  if (t->childCount() == 0) {
    engine::ShardPool::GiveHolder(gameObject());  // switches this off too
    return;
  }
  for (int i = t->childCount() - 1; i >= 0; --i) {
    engine::GameObject* piece = t->GetChild(i)->gameObject();
    if (!piece->destroyed() && piece->transform()->position().y < kFloorOfTheWorld)
      engine::ShardPool::GivePiece(piece);
  }
}
