#include "map/DynamicScrollViewItemExample.h"

#include <algorithm>

#include "map/SelectLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<DynamicScrollViewItemExample>("DynamicScrollViewItemExample")
        .Field("levelCount", &DynamicScrollViewItemExample::levelCount)
        .Op("onUpdateItem", &DynamicScrollViewItemExample::onUpdateItem);

}  // namespace

int DynamicScrollViewItemExample::LevelAt(int row, int button) {
  return row % 2 == 0 ? 5 * row + 1 + button : 5 * row + 5 - button;
}

void DynamicScrollViewItemExample::onUpdateItem(int index) {
  for (size_t i = 0; i < selectLevel.size(); ++i) {
    SelectLevel* s = selectLevel[i];
    if (!s) continue;
    const int level = LevelAt(index, static_cast<int>(i));
    s->gameObject()->SetActive(Shipped(level));
    if (Shipped(level)) s->SetData(level);
  }
  LayOutPath(index);
}

void DynamicScrollViewItemExample::LayOutPath(int row) {
  const int open = SelectLevel::levelUnlock;
  auto show = [&](engine::ui::Image* piece, bool on, int leadsTo) {
    if (!piece) return;
    piece->gameObject()->SetActive(on);
    piece->color = leadsTo <= open ? pathOpen : pathLocked;
  };
  for (size_t i = 0; i < pathSegments.size(); ++i) {
    const int a = LevelAt(row, static_cast<int>(i)), b = LevelAt(row, static_cast<int>(i) + 1);
    show(pathSegments[i], Shipped(a) && Shipped(b), std::max(a, b));
  }
  // The path comes in from the row above at the end where that row stopped, and goes on to the
  // row below at the end where this one stops: the right end after an even row.
  const bool even = row % 2 == 0;
  const int first = kButtonsPerRow * row + 1;  // the row's lowest level
  const int next = first + kButtonsPerRow;
  show(linkUpLeft, row > 0 && even, first);
  show(linkUpRight, row > 0 && !even, first);
  show(linkDownRight, Shipped(next) && even, next);
  show(linkDownLeft, Shipped(next) && !even, next);
}
