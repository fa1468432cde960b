#pragma once
#include <vector>

#include "map/IDynamicScrollViewItem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace engine::ui {
class Image;
}
class SelectLevel;

// A row of the level map: five level buttons in serpentine order, so the path of levels runs
// left to right on even rows and back right to left on odd ones.
class DynamicScrollViewItemExample : public engine::Behaviour, public IDynamicScrollViewItem {
 public:
  static constexpr int kButtonsPerRow = 5;
  std::vector<SelectLevel*> selectLevel;
  int levelCount = 0;  // levels shipped; buttons past the last show nothing (0: no limit)

  // The path drawn between the buttons (optional): segment i joins buttons i and i + 1; the
  // links join the row to the rows above and below, at either end. A stretch is lit once the
  // player can reach the level it leads to.
  std::vector<engine::ui::Image*> pathSegments;
  engine::ui::Image* linkUpLeft = nullptr;
  engine::ui::Image* linkUpRight = nullptr;
  engine::ui::Image* linkDownLeft = nullptr;
  engine::ui::Image* linkDownRight = nullptr;
  engine::Color pathOpen = engine::Color::white();
  engine::Color pathLocked = engine::Color::white();

  // The level button `button` of row `row` shows.
  static int LevelAt(int row, int button);

  void onUpdateItem(int index) override;

 private:
  bool Shipped(int level) const { return levelCount <= 0 || level <= levelCount; }
  void LayOutPath(int row);
};
