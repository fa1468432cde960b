#pragma once
#include <cstdint>
#include <string>

namespace app {

// A small bot for smoke and soak runs: plays one level to its end headless and prints
// {"level":N,"result":"won"|"lost","stars":S,"score":X,"turns":T,"continues":C}, or with
// "result":"error" and "error": why, when the level is missing, broken or has no start balls.
struct AutoplayResult {
  int level = 0;
  std::string result = "lost";  // "won", "lost", or "error" when the level cannot be played
  std::string error;            // why, with "error"
  int stars = 0, score = 0, turns = 0, continues = 0;
  std::string Json() const;
};

// Runs frames until the level ends or `maxTurns` volleys have been fired.
AutoplayResult Autoplay(int level, int maxTurns = 400);

}  // namespace app
