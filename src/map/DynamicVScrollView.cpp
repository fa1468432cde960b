/*
 * Supplies the vertical axis for DynamicScrollView: the base decides which rows to show, and these
 * overrides turn its offsets and lengths into y positions and heights of the content, its parent
 * and the rows.
 */
#include "map/DynamicVScrollView.h"

#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"

namespace {
using V = DynamicVScrollView;
// The casts turn pointers to base members into pointers to members of V, the class being
// reflected.
[[maybe_unused]] const bool kReflected =
    engine::Reflect<V>("DynamicVScrollView")
        .Field("totalItemCount", static_cast<int V::*>(&DynamicScrollView::totalItemCount))
        .Field("_itemSize", static_cast<float V::*>(&DynamicScrollView::_itemSize))
        .Field("frontierOffset", static_cast<float V::*>(&DynamicScrollView::frontierOffset))
        .Getter("scrollOffset", [](V* d) { return d->ScrollOffset(); })
        .Getter("rowObjects", [](V* d) { return d->rowObjects(); })
        .Op("MoveLevelPlaying", static_cast<void (V::*)()>(&DynamicScrollView::MoveLevelPlaying))
        .Op("SetScrollOffset", &V::SetScrollOffset);
}  // namespace

float DynamicVScrollView::ScrollOffset() const {
  engine::RectTransform* c = content();
  return c ? c->anchoredPosition().y : 0;
}

void DynamicVScrollView::SetScrollOffset(float offset) {
  engine::RectTransform* c = content();
  if (!c) return;
  // Only y changes, so a sideways position of the content survives.
  c->SetAnchoredPosition({c->anchoredPosition().x, offset});
}

void DynamicVScrollView::SizeContent(float length) {
  engine::RectTransform* c = content();
  if (!c) return;
  c->SetSize({c->size().x, length});
}

// The viewport is the content's parent object. Without one the length is 0, for which RowsFor
// still asks for two rows.
float DynamicVScrollView::ViewLength() const {
  const engine::RectTransform* c = content();
  const engine::GameObject* view = c ? c->gameObject()->parentObject() : nullptr;
  const engine::RectTransform* v = engine::RectTransform::Of(view);
  return v ? v->rect().height() : 0;
}

float DynamicVScrollView::ItemLength(const engine::RectTransform& row) const { return row.rect().height(); }

void DynamicVScrollView::PlaceAt(engine::RectTransform& row, int index) {
  // Each row hangs from the content's top edge, as wide as the content.
  const float height = _itemSize;
  row.pivot = {0.5f, 1};
  // Down is negative y: with _itemSize 200, row 3 sits at -600.
  row.Place({0, 1}, {1, 1}, {0, -static_cast<float>(index) * _itemSize}, {0, height});
}
