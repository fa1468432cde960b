/*
 * Pays out one extra ball on the first ball contact, then takes the piece off the board. The
 * payout empties the piece's cell, raises both ball counts and places a pooled effect where the
 * piece stood. The clearing layer removes the piece without paying.
 */
#include "pieces/ItemPlusBall.h"

#include "common/GameControllValues.h"
#include "common/GameLayers.h"
#include "common/Services.h"
#include "level/CellKind.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/BallControll.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider2D.h"
#include "services/ControlSound.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<ItemPlusBall>("ItemPlusBall")
                                             .Field("active", &ItemPlusBall::active)
                                             .Field("stt", &ItemPlusBall::stt);
}  // namespace

void ItemPlusBall::OnEnable() { active = false; }

void ItemPlusBall::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  const int layer = other->gameObject()->layer();
  if (layer == layers::kClearing) {
    gameObject()->SetActive(false);
    return;
  }
  // Keeps a second ball that enters before the piece is gone from paying again; OnEnable clears
  // the flag for the next use.
  if (layer != layers::kBall || active) return;
  // Used up for good: a saved level must not bring it back.
  if (stt >= 0 && stt < static_cast<int>(GameControllValues::keysDim.size()))
    GameControllValues::keysDim[static_cast<size_t>(stt)] = CellKind::kEmpty;
  GameControllValues::totalBall += 1;
  BallControll::ballEndShow += 1;
  if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance; pools && pools->effectPlusBallPooler) {
    engine::GameObject* fx = pools->effectPlusBallPooler->GetPooledObject();
    // Positioned before activation, so the effect starts at the piece.
    fx->transform()->SetPosition(transform()->position());
    fx->SetActive(true);
  }
  active = true;
  Services::Sound().PlaySoundPlusBall();
  gameObject()->SetActive(false);
}
