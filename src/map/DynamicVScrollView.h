#pragma once
#include "map/DynamicScrollView.h"

// The vertical list: row 0 at the top, rows going down. The content hangs from the viewport's
// top edge; its anchored y is the scroll offset.
class DynamicVScrollView : public DynamicScrollView {
 public:
  float ScrollOffset() const override;
  void SetScrollOffset(float offset) override;
  void SizeContent(float length) override;

 protected:
  float ViewLength() const override;
  float ItemLength(const engine::RectTransform& row) const override;
  void PlaceAt(engine::RectTransform& row, int index) override;
};
