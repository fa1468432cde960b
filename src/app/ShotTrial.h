#pragma once
#include "platform/core/Vector.h"

class GameControll;

namespace app {

// What a board looks like between turns, as the bot weighs it.
struct BoardLook {
  int blocks = 0;  // numbered blocks, bombs included
  int bombs = 0;
  long hitPoints = 0;  // the sum of their numbers
  int balls = 0;
  double safetyRows = 99;  // rows between the lowest block and the fail line
};
BoardLook LookAtBoard(const GameControll& g);

// How a shot ended.
enum class ShotEnd { TurnOver, Won, LineReached, Stuck };

// Fires one volley towards `target` and runs frames until the next turn can be aimed, the
// level ends, or a block reaches the line. Balls still bouncing after a while are called back,
// as a player would.
ShotEnd PlayShot(GameControll& g, engine::Vector2 target);

// The score of a shot, from the board before and after it:
//   +1 000 000 for a win, -100 000 when a block reaches the line;
//   +10 per number point broken, +40 per block broken, +60 per bomb set off,
//   +80 per extra ball gained;
//   +200 per row of safety up to 3 rows and +30 per row beyond, up to 8.
double ShotScore(const BoardLook& before, const BoardLook& after, ShotEnd end);

// Plays the shot in a forked copy of this process (the real game on a copy of the board) and
// returns its score; the board here is untouched. A copy that fails or hangs scores lowest.
double TryShot(GameControll& g, engine::Vector2 target);

}  // namespace app
