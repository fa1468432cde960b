#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "progress/IDynamicScrollViewItem.h"

class SelectLevel;

// A row of the level map: five level buttons in serpentine order, so the path of levels runs
// left to right on even rows and back right to left on odd ones.
class DynamicScrollViewItemExample : public engine::Behaviour, public IDynamicScrollViewItem {
 public:
  static constexpr int kButtonsPerRow = 5;
  std::vector<SelectLevel*> selectLevel;
  int levelCount = 0;  // levels shipped; buttons past the last show nothing (0: no limit)

  // The path drawn between the buttons (optional): the bar along the row and the links to
  // the rows above and below, at each end.
  engine::GameObject* path = nullptr;
  engine::GameObject* linkUpLeft = nullptr;
  engine::GameObject* linkUpRight = nullptr;
  engine::GameObject* linkDownLeft = nullptr;
  engine::GameObject* linkDownRight = nullptr;

  // The level button `button` of row `row` shows.
  static int LevelAt(int row, int button);

  void onUpdateItem(int index) override;

 private:
  void LayOutPath(int row);
};
