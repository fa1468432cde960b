/*
 * Builds the cards and registers them while static objects are initialised, before main runs. A
 * tip card is complete at once, with its text, icon and colour taken from the table. A level card
 * carries only a callback, and the level is loaded when the tiles are asked for. LevelTiles then
 * reads the level's cells, picks the lowest rows in use and flattens them into one list, which the
 * card's column count divides into rows again.
 */
#include "level/HouseAdContent.h"

#include <algorithm>
#include <string>

#include "common/GameShapes.h"
#include "common/Palette.h"
#include "level/BoardGrid.h"
#include "level/CellKind.h"
#include "level/LevelData.h"
#include "pieces/PieceArt.h"

namespace {
using engine::Color;

// The text pointers refer to string literals, which live as long as the program; Card copies them
// into the ad's own strings.
struct Tip {
  const char* headline;
  const char* text;
  engine::Shape picture;
  unsigned colour;
};
// clang-format off
const Tip kTips[] = {
    {"Bank it off the wall", "A shot along the side wall reaches the blocks hiding behind the front row.",
     PieceArt::Ball, palette::kAimLine},
    {"Every ball counts", "Pick up the green rings: each one adds a ball to your next volley.",
     PieceArt::ExtraBall, palette::kExtraBall},
    {"Let the bombs work", "Break a bomb block and it clears its whole row, column or neighbourhood.",
     PieceArt::Bomb, palette::kBlockPurple},
    {"Out of room?", "A continue pushes the board back three rows. Watch a video and play on.",
     GameShapes::IconVideo, palette::kBlockGreen},
};
// clang-format on

// A block's colour in the picture: hotter as the number grows, bombs in purple.
unsigned BlockColour(int kind, int value) {
  // Bombs are tested first, so their number never affects the colour. The range test needs the
  // bomb kinds to stay consecutive in CellKind.
  if (kind >= CellKind::kBombHorizontal && kind <= CellKind::kBombSquare) return palette::kBlockPurple;
  // Each bound belongs to the cooler colour: 10 is green, 11 is yellow, and everything from 41 up
  // is red.
  if (value <= 5) return palette::kBlockBlue;
  if (value <= 10) return palette::kBlockGreen;
  if (value <= 20) return palette::kBlockYellow;
  if (value <= 30) return palette::kBlockOrange;
  if (value <= 40) return palette::kBlockPink;
  return palette::kBlockRed;
}

engine::HouseAd Card(std::string headline, std::string text) {
  engine::HouseAd ad;
  ad.headline = std::move(headline);
  ad.text = std::move(text);
  ad.background = Color::Hex(palette::kPanelCard);
  ad.accent = Color::Hex(palette::kBlockBlue);
  ad.textColor = Color::Hex(palette::kHintText);
  return ad;
}

engine::HouseAd LevelCard(int level) {
  engine::HouseAd ad = Card("Can you clear level " + std::to_string(level) + "?",
                            "Aim, bounce and break every block before the board reaches the line.");
  ad.columns = BoardGrid::kColumns;
  // The level is captured by value because the callback outlives this call. Loading here instead
  // would read assets during static initialisation, perhaps before LevelData.cpp has registered
  // its level folder filter.
  ad.tiles = [level] { return HouseAdContent::LevelTiles(level); };
  return ad;
}

// Tips and level pictures take turns.
[[maybe_unused]] const bool kRegistered = [] {
  size_t level = 0;
  for (size_t i = 0; i < std::size(kTips); ++i) {
    // A level card goes before every second tip while levels last: level 12, tips one and two,
    // level 25, tips three and four.
    if (i % 2 == 0 && level < std::size(HouseAdContent::kPicturedLevels))
      engine::HouseAds::Register(LevelCard(HouseAdContent::kPicturedLevels[level++]));
    const Tip& t = kTips[i];
    engine::HouseAd ad = Card(t.headline, t.text);
    ad.icon = t.picture;
    ad.iconColor = Color::Hex(t.colour);
    engine::HouseAds::Register(std::move(ad));
  }
  return true;
}();
}  // namespace

// Returns no tiles for a level that cannot be loaded or whose opening board is empty.
std::vector<engine::HouseAdTile> HouseAdContent::LevelTiles(int level) {
  const LevelData data = LevelData::Load(level);
  std::vector<engine::HouseAdTile> tiles;
  if (!data.loadable) return tiles;
  // Cells past the end of a short level count as empty.
  const auto kindAt = [&](int row, int column) {
    const size_t cell = static_cast<size_t>(BoardGrid::CellIndex(row, column));
    return cell < data.keys.size() ? data.keys[cell] : CellKind::kEmpty;
  };
  // The opening board's rows that hold something, from the nearest one up.
  int first = -1, last = -1;
  for (int row = 0; row < BoardGrid::kRows; ++row)
    for (int column = 0; column < BoardGrid::kColumns; ++column)
      if (kindAt(row, column) != CellKind::kEmpty) {
        if (first < 0) first = row;
        last = row;
      }
  if (first < 0) return tiles;
  // At most kPictureRows rows are kept, counted from the lowest one in use: with first at 2 and
  // last at 11, last becomes 8, which leaves seven rows.
  last = std::min(last, first + kPictureRows - 1);
  // Cell 0 is the bottom right; the picture reads from its top left.
  for (int row = last; row >= first; --row)
    for (int column = BoardGrid::kColumns - 1; column >= 0; --column) {
      const size_t cell = static_cast<size_t>(BoardGrid::CellIndex(row, column));
      const int kind = kindAt(row, column);
      const int value = cell < data.values.size() ? data.values[cell] : 0;
      engine::HouseAdTile t;
      // This range also relies on the order of CellKind: every kind from kSquare to kBombSquare is
      // drawn with a number.
      if (kind >= CellKind::kSquare && kind <= CellKind::kBombSquare) {
        t.empty = false;
        t.color = Color::Hex(BlockColour(kind, value));
        // A doubled square with value 8 is labelled 16.
        t.label = std::to_string(kind == CellKind::kDoubledSquare ? value * 2 : value);
      } else if (kind != CellKind::kEmpty) {
        t.empty = false;
        t.color = Color::Hex(kind == CellKind::kPlusBall ? palette::kExtraBall : palette::kLaser);
        t.label = "+";
      }
      // Empty cells are added too, otherwise every later tile would slide into the wrong column.
      tiles.push_back(std::move(t));
    }
  return tiles;
}
