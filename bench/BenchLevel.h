#pragma once
#include <filesystem>

class GameControll;

namespace bench {
// A fresh level folder and data folder under the temp directory: level 1 holds 90 cells of
// square blocks of `value` hits each (a full board and a row to come), `balls` balls a volley.
std::filesystem::path LevelWorkspace(int value, int balls);
// The level scene loaded and its first frame run.
GameControll* LoadLevel();
}  // namespace bench
