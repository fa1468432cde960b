#include "pieces/TurnEndPiece.h"

#include "common/GameControllValues.h"
#include "level/CellKind.h"
#include "pieces/BallControll.h"

// Off the board for whatever reason (used up, cleared, the level left), the subscription goes
// with it: a pooled copy never answers the next level's end of turn.
void TurnEndPiece::OnEnable() {
  active = false;
  Listen(endTurn_, BallControll::eventEndTurn, [this] { EndTurn(); });
}

void TurnEndPiece::EndTurn() {
  if (!active) return;
  // Used up for good: a saved level must not bring it back.
  if (stt >= 0 && stt < static_cast<int>(GameControllValues::keysDim.size()))
    GameControllValues::keysDim[static_cast<size_t>(stt)] = CellKind::kEmpty;
  endTurn_.Drop();
  gameObject()->SetActive(false);
}
