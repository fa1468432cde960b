#include "pieces/ItemXoay.h"

#include "level/CellKind.h"
#include "level/GameControll.h"
#include "level/GameLayers.h"
#include "pieces/BallControll.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider2D.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<ItemXoay>("ItemXoay")
                                             .Field("active", &ItemXoay::active)
                                             .Field("stt", &ItemXoay::stt)
                                             .Op("EndTurn", &ItemXoay::EndTurn);
}  // namespace

void ItemXoay::OnEnable() {
  active = false;
  Listen();
}

// Off the board for whatever reason: a pooled copy must not answer the next level's end of turn.
void ItemXoay::OnDisable() { StopListening(); }

void ItemXoay::Listen() {
  if (listening_) return;
  endTurnToken_ = BallControll::eventEndTurn.Add([this] { EndTurn(); });
  listening_ = true;
}

void ItemXoay::StopListening() {
  if (!listening_) return;
  BallControll::eventEndTurn.Remove(endTurnToken_);
  listening_ = false;
}

void ItemXoay::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  const int layer = other->gameObject()->layer();
  if (layer == layers::kClearing) gameObject()->SetActive(false);
  if (layer == layers::kBall) active = true;
}

void ItemXoay::EndTurn() {
  if (!active) return;
  if (stt >= 0 && stt < static_cast<int>(GameControll::keysDim.size()))
    GameControll::keysDim[static_cast<size_t>(stt)] = CellKind::kEmpty;
  StopListening();
  gameObject()->SetActive(false);
}
