#include "map/DynamicScrollView.h"

#include <cmath>
#include <string>

#include "common/DataString.h"
#include "map/IDynamicScrollViewItem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {
int Mod(int a, int n) { return ((a % n) + n) % n; }
}  // namespace

engine::RectTransform* DynamicScrollView::content() const {
  return scrollRect ? scrollRect->content : nullptr;
}

int DynamicScrollView::RowsFor(float viewLength, float itemSize) {
  if (itemSize <= 0 || viewLength <= 0) return 1 + kSpareRows;
  // A window of the view's length cuts at most one more row than it holds whole.
  return static_cast<int>(std::ceil(viewLength / itemSize)) + 1 + kSpareRows;
}

float DynamicScrollView::FrontierOffset(int levelUnlock, float itemSize) {
  return itemSize * static_cast<float>(levelUnlock / 5 - 1);
}

void DynamicScrollView::AddRow() {
  engine::RectTransform* parent = content();
  engine::GameObject* g = engine::Instantiate(itemPrototype, parent ? parent->transform() : transform());
  // Each its own name, so an object path finds one row.
  g->SetName(itemPrototype.name + std::to_string(rows_.size()));
  Row row;
  row.object = g;
  row.rect = engine::RectTransform::Of(g);
  for (auto& c : g->components())
    if (auto* item = dynamic_cast<IDynamicScrollViewItem*>(c.get())) row.item = item;
  g->SetActive(false);
  rows_.push_back(row);
}

void DynamicScrollView::Grow() {
  const size_t want = static_cast<size_t>(RowsFor(ViewLength(), _itemSize));
  if (rows_.size() >= want) return;
  while (rows_.size() < want) AddRow();
  // A new count moves rows to other objects: every one is placed afresh.
  for (Row& r : rows_) r.placed = false;
}

void DynamicScrollView::Start() {
  if (!content() || !itemPrototype) return;
  AddRow();
  if (_itemSize <= 0 && rows_.front().rect) _itemSize = ItemLength(*rows_.front().rect);
  if (_itemSize <= 0) return;
  Grow();
  SizeContent(ContentLength());
  built_ = true;
  MoveLevelPlaying();
  Place();
}

void DynamicScrollView::Update() {
  if (!built_) return;
  Grow();
  Place();
}

void DynamicScrollView::MoveLevelPlaying() {
  frontierOffset = FrontierOffset(engine::PlayerPrefs::GetInt(DataString::levelUnlock), _itemSize);
  SetScrollOffset(frontierOffset);
  if (scrollRect) scrollRect->StopMovement();
  if (built_) Place();
}

void DynamicScrollView::Place() {
  if (rows_.empty() || _itemSize <= 0) return;
  const int n = static_cast<int>(rows_.size());
  const float first = std::floor(ScrollOffset() / _itemSize);
  // Far past either end every row is outside the list anyway (and a NaN offset places nothing).
  constexpr float kFar = 1.0e9f;
  if (!(first > -kFar && first < kFar)) return;
  const int from = static_cast<int>(first);
  for (int r = from; r < from + n; ++r) {
    Row& row = rows_[static_cast<size_t>(Mod(r, n))];
    if (row.placed && row.index == r) continue;
    row.placed = true;
    row.index = r;
    if (r < 0 || r >= totalItemCount) {
      row.object->SetActive(false);
      continue;
    }
    if (row.rect) PlaceAt(*row.rect, r);
    row.object->SetActive(true);
    if (row.item) row.item->onUpdateItem(r);
  }
}
