/*
 * Registers the game's own ad cards during start-up: one for each tip in the table and one for
 * each level in kPicturedLevels. A level card carries a function instead of finished tiles, so its
 * level is loaded only when LevelTiles is called. LevelTiles then turns the cells into coloured,
 * labelled tiles in reading order.
 */
#include "services/HouseAdContent.h"

#include <algorithm>
#include <string>

#include "level/BoardGrid.h"
#include "level/CellKind.h"
#include "level/LevelData.h"
#include "level/Palette.h"

namespace {
using engine::Color;

struct Tip {
  const char* headline;
  const char* text;
};
// clang-format off
constexpr Tip kTips[] = {
    {"Bank it off the wall", "A shot along the side wall reaches the blocks hiding behind the front row."},
    {"Every ball counts", "Pick up the green rings: each one adds a ball to your next volley."},
    {"Let the bombs work", "Break a bomb block and it clears its whole row, column or neighbourhood."},
    {"Out of room?", "A continue pushes the board back three rows. Watch a video and play on."},
};
// clang-format on

// A block's colour in the picture: hotter as the number grows, bombs in purple.
unsigned BlockColour(int kind, int value) {
  // Bombs are tested first, so their number does not affect the colour. This relies on the bomb
  // kinds being numbered without other kinds between them. For the rest the limits are inclusive:
  // 5 is blue, 6 is green and 41 is red.
  if (kind >= CellKind::kBombHorizontal && kind <= CellKind::kBombSquare) return palette::kBlockPurple;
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

// The bool exists to make the lambda run during static initialisation. The order across source
// files is not fixed at that point, so code called here must not count on another file's
// dynamically initialised globals.
[[maybe_unused]] const bool kRegistered = [] {
  for (const Tip& t : kTips) engine::HouseAds::Register(Card(t.headline, t.text));
  for (int level : HouseAdContent::kPicturedLevels) {
    engine::HouseAd ad = Card("Can you clear level " + std::to_string(level) + "?",
                              "Aim, bounce and break every block before the board reaches the line.");
    ad.columns = BoardGrid::kColumns;
    // The level is captured by value because the loop variable is gone by the time the picture is
    // asked for.
    ad.tiles = [level] { return HouseAdContent::LevelTiles(level); };
    engine::HouseAds::Register(std::move(ad));
  }
  return true;
}();
}  // namespace

std::vector<engine::HouseAdTile> HouseAdContent::LevelTiles(int level) {
  const LevelData data = LevelData::Load(level);
  std::vector<engine::HouseAdTile> tiles;
  // A level that cannot be loaded gives no tiles at all, not a blank picture.
  if (!data.loadable) return tiles;
  // The division rounds up so that a partly filled row still counts: with 7 columns, 15 keys would
  // make 3 rows, before the cap at kPictureRows.
  const int rows = std::min(kPictureRows, static_cast<int>((data.keys.size() + BoardGrid::kColumns - 1) / BoardGrid::kColumns));
  // Cell 0 is the bottom right; the picture reads from its top left.
  for (int row = rows - 1; row >= 0; --row)
    for (int column = BoardGrid::kColumns - 1; column >= 0; --column) {
      const size_t cell = static_cast<size_t>(BoardGrid::CellIndex(row, column));
      engine::HouseAdTile t;
      // Keys and values may be shorter than the picture; a missing key reads as an empty cell and
      // a missing value as 0.
      const int kind = cell < data.keys.size() ? data.keys[cell] : CellKind::kEmpty;
      const int value = cell < data.values.size() ? data.values[cell] : 0;
      // An empty cell keeps the tile's defaults but is still pushed below, since skipping it would
      // shift all later tiles out of their columns.
      if (kind == CellKind::kEmpty) {
      } else if (kind >= CellKind::kSquare && kind <= CellKind::kBombSquare) {
        t.empty = false;
        t.color = Color::Hex(BlockColour(kind, value));
        // A doubled block stored with 12 is labelled 24.
        t.label = std::to_string(kind == CellKind::kDoubledSquare ? value * 2 : value);
      } else {
        t.empty = false;
        t.color = Color::Hex(kind == CellKind::kPlusBall ? palette::kExtraBall : palette::kLaser);
        t.label = "+";
      }
      tiles.push_back(std::move(t));
    }
  return tiles;
}
