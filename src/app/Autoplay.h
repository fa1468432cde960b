#pragma once
#include <cstdint>
#include <string>

namespace app {

// Who plays an autoplay game. The strong bot tries every candidate angle on a copy of the
// board and takes the best; the casual bot tries a few and picks at random among the better
// half, as a player who aims roughly would.
enum class BotKind { Strong, Casual };

struct AutoplaySettings {
  int level = 1;
  BotKind bot = BotKind::Strong;
  int candidates = 0;     // 0: the bot's own count
  int diamonds = -1;      // -1: the balance the data folder holds
  int maxContinues = -1;  // -1: as many as the game offers; 0 declines every offer
  uint64_t seed = 0;      // the casual bot's choices
  int maxShots = 400;
};

// {"level":N,"result":"won"|"lost","stars":S,"score":X,"turns":T,"continues":C,"shots":V,
//  "minFailDistanceRows":D}, or with "result":"error" and "error": why, when the level is
// missing, broken or has no start balls.
struct AutoplayResult {
  int level = 0;
  std::string result = "lost";  // "won", "lost", or "error" when the level cannot be played
  std::string error;            // why, with "error"
  int stars = 0, score = 0, turns = 0, continues = 0, shots = 0;
  // The closest any block came to the fail line at a turn's end, in board rows (0: reached it).
  double minFailDistanceRows = 0;
  std::string Json() const;
};

// Plays one level to its end headless.
AutoplayResult Autoplay(const AutoplaySettings& s);

}  // namespace app
