/*
 * Turns each ball that enters the trigger into beams taken from the pools and laid along the
 * piece's row, its column or both. The ball also marks the piece as active and sets off the sound,
 * the shake and the animation. A collider on the clearing layer only deactivates the piece.
 */
#include "pieces/ItemLaser.h"

#include "common/GameLayers.h"
#include "common/Services.h"
#include "level/BoardGrid.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/ScreenShake.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "services/ControlSound.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<ItemLaser>("ItemLaser")
                                             .Getter("anim", [](ItemLaser* l) { return l->anim != nullptr; })
                                             .Field("horizontal", &ItemLaser::horizontal)
                                             .Field("vertical", &ItemLaser::vertical)
                                             .Field("cross", &ItemLaser::cross)
                                             .Field("active", &ItemLaser::active)
                                             .Field("stt", &ItemLaser::stt)
                                             .Op("EndTurn", &ItemLaser::EndTurn);

// The beam is moved before it is activated, so it never starts at the place of its previous use. A
// missing pool just means no beam.
void Fire(ObjectPooler* pool, engine::Vector3 at) {
  if (!pool) return;
  engine::GameObject* beam = pool->GetPooledObject();
  beam->transform()->SetPosition(at);
  beam->SetActive(true);
}
}  // namespace

void ItemLaser::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  const int layer = other->gameObject()->layer();
  if (layer == layers::kBall) {
    // Every ball fires, also after the first.
    active = true;
    Services::Sound().PlaySoundLazer();
    ScreenShake::Kick(ScreenShake::kLaser);
    if (anim) anim->Play("lazerCross");
    if (horizontal) FireRow();
    if (vertical) FireColumn();
    // Tested apart from the two flags above, so a piece with cross and horizontal both set would
    // fire its row twice.
    if (cross) {
      FireRow();
      FireColumn();
    }
  } else if (layer == layers::kClearing) {
    gameObject()->SetActive(false);
  }
}

void ItemLaser::FireRow() {
  ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
  if (pools) Fire(pools->effectLazerHorizontalPooler, {0, transform()->position().y, 0});
}

// Takes its x from the piece and its height from the board's fixed column position.
void ItemLaser::FireColumn() {
  ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
  if (pools) Fire(pools->effectLazerVerticalPooler, {transform()->position().x, BoardGrid::kColumnBandY, 0});
}
