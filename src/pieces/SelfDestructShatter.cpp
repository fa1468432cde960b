#include "pieces/SelfDestructShatter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/ShardHolder.h"
#include "platform/render/ShardPool.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<SelfDestructShatter>("SelfDestructShatter");

// Holders the pool makes ahead come with their clean-up, off until a block's break hands one over.
[[maybe_unused]] const bool kHolders = [] {
  engine::ShardPool::SetHolderSetUp(
      [](engine::GameObject& holder) { holder.AddComponent<SelfDestructShatter>()->SetEnabled(false); });
  return true;
}();
}  // namespace

void SelfDestructShatter::Update() {
  engine::Transform* t = transform();
  if (t->childCount() == 0) {
    engine::ShardPool::GiveHolder(gameObject());  // switches this off too
    return;
  }
  // Faded out, every piece is out of sight wherever it is: none needs to fall any further.
  const auto* holder = GetComponent<engine::ShardHolder>();
  const bool faded = holder && holder->enabled() && holder->fade() <= 0;
  for (int i = t->childCount() - 1; i >= 0; --i) {
    engine::GameObject* piece = t->GetChild(i)->gameObject();
    if (!piece->destroyed() && (faded || piece->transform()->position().y < kFloorOfTheWorld))
      engine::ShardPool::GivePiece(piece);
  }
}
