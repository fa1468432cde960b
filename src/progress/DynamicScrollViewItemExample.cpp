#include "progress/DynamicScrollViewItemExample.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"
#include "progress/SelectLevel.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<DynamicScrollViewItemExample>("DynamicScrollViewItemExample")
        .Field("levelCount", &DynamicScrollViewItemExample::levelCount)
        .Op("onUpdateItem", &DynamicScrollViewItemExample::onUpdateItem);

void Show(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

int DynamicScrollViewItemExample::LevelAt(int row, int button) {
  return row % 2 == 0 ? 5 * row + 1 + button : 5 * row + 5 - button;
}

void DynamicScrollViewItemExample::onUpdateItem(int index) {
  for (size_t i = 0; i < selectLevel.size(); ++i) {
    SelectLevel* s = selectLevel[i];
    if (!s) continue;
    const int level = LevelAt(index, static_cast<int>(i));
    const bool shipped = levelCount <= 0 || level <= levelCount;
    s->gameObject()->SetActive(shipped);
    if (shipped) s->SetData(level);
  }
  LayOutPath(index);
}

void DynamicScrollViewItemExample::LayOutPath(int row) {
  const bool even = row % 2 == 0;
  const bool hasNext = levelCount <= 0 || LevelAt(row + 1, 0) <= levelCount;
  // The path runs on from the row above at the end where that row stopped, and on to the row
  // below at the end where this row stops: the right end after an even row.
  Show(linkUpLeft, row > 0 && even);
  Show(linkUpRight, row > 0 && !even);
  Show(linkDownRight, hasNext && even);
  Show(linkDownLeft, hasNext && !even);
  engine::RectTransform* bar = engine::RectTransform::Of(path);
  if (!bar || selectLevel.empty()) return;
  // Along the row, from the first button to the last one shipped.
  float lo = 0, hi = 0;
  bool any = false;
  for (SelectLevel* s : selectLevel) {
    if (!s || !s->gameObject()->activeSelf()) continue;
    const float x = s->transform()->localPosition().x;
    lo = any ? std::min(lo, x) : x;
    hi = any ? std::max(hi, x) : x;
    any = true;
  }
  path->SetActive(any && hi > lo);
  if (!any || hi <= lo) return;
  bar->SetSize({hi - lo, bar->size().y});
  bar->transform()->SetLocalPosition({(lo + hi) / 2, bar->transform()->localPosition().y, 0});
}
