#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/ShapeArt.h"

namespace engine {

// One square of a house ad's picture: a coloured tile with an optional label, or a gap.
struct HouseAdTile {
  bool empty = true;
  Color color;
  std::string label;
};

// An ad of the app's own that the desktop ad cards and banners show: the engine knows no
// app's texts, so the app registers what to show.
struct HouseAd {
  std::string headline;
  std::string text;
  // A picture of tiles in rows of `columns`, top row first; made the first time it shows.
  // No columns: an ad of text only.
  int columns = 0;
  std::function<std::vector<HouseAdTile>()> tiles;
  // Without tiles, a large picture of one shape (the app's own or the engine's) in its colour.
  std::optional<Shape> icon;
  Color iconColor = Color::white();
  Color background = Color::Hex(0x20242c);
  Color accent = Color::Hex(0x3a7bd5);
  Color textColor = Color::white();
};

class HouseAds {
 public:
  static void Register(HouseAd ad);
  static size_t Count();
  // The ad a new banner or card shows: each kind takes the next one, round the list.
  enum class Place { Banner, Card };
  static size_t Next(Place place);
  // The ad at `index` (round the list); a neutral one while none is registered.
  static const HouseAd& At(size_t index);
  static const std::vector<HouseAdTile>& TilesOf(size_t index);
  static void Clear();  // tests
};

}  // namespace engine
