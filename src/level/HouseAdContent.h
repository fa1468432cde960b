#pragma once
// The game's own ads for the desktop ad stand-ins: tips of play and pictures of levels, in the
// game's colours, registered with the engine at start-up (engine::HouseAds).
#include <vector>

#include "platform/services/HouseAds.h"

struct HouseAdContent {
  // The levels whose opening boards the cards show.
  static constexpr int kPicturedLevels[] = {12, 25};
  static constexpr int kPictureRows = 7;
  // The first rows of a level as tiles: blocks with their numbers, pieces marked, top row first.
  static std::vector<engine::HouseAdTile> LevelTiles(int level);
};
