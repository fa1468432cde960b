/*
 * Only records what entered the trigger: a ball sets the active flag, which stays set here however
 * many follow, while a collider on the clearing layer deactivates the piece at once.
 */
#include "pieces/ItemXoay.h"

#include "common/GameLayers.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider2D.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<ItemXoay>("ItemXoay")
                                             .Field("active", &ItemXoay::active)
                                             .Field("stt", &ItemXoay::stt)
                                             .Op("EndTurn", &ItemXoay::EndTurn);
}  // namespace

void ItemXoay::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  const int layer = other->gameObject()->layer();
  if (layer == layers::kClearing) gameObject()->SetActive(false);
  if (layer == layers::kBall) active = true;
}
