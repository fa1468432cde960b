#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class ScrollRect;
}
class IDynamicScrollViewItem;

// A long list of equal rows that keeps only the row objects the viewport can show, plus a
// spare, and places them again as the list scrolls: row r's object is the (r mod count)-th,
// so a row object changes rows only when its row leaves the window. Each placement at a row
// inside the list activates the object and calls its item's onUpdateItem(row); a placement
// outside the list switches it off. The axis is the variant's (DynamicVScrollView).
class DynamicScrollView : public engine::Behaviour {
 public:
  int totalItemCount = 0;
  float _itemSize = 0;  // row length along the list; 0 takes it from the template's box
  engine::Prefab itemPrototype;
  engine::ui::ScrollRect* scrollRect = nullptr;  // drags the content; its content holds the rows
  static constexpr int kSpareRows = 1;

  // The scroll offset MoveLevelPlaying set when the list started.
  float frontierOffset = 0;

  void Start() override;
  void Update() override;

  // Puts the map on the frontier: one row before the frontier's row.
  void MoveLevelPlaying();
  static float FrontierOffset(int levelUnlock, float itemSize);

  // Distance of the viewport's start from row 0's start, along the list.
  virtual float ScrollOffset() const = 0;
  virtual void SetScrollOffset(float offset) = 0;
  float ContentLength() const { return static_cast<float>(totalItemCount) * _itemSize; }
  virtual void SizeContent(float length) = 0;

  // Row objects made so far, and the row each one shows (meaningful while it is active).
  int rowObjects() const { return static_cast<int>(rows_.size()); }
  engine::GameObject* rowObject(int i) const { return rows_[static_cast<size_t>(i)].object; }
  int rowIndex(int i) const { return rows_[static_cast<size_t>(i)].index; }
  // How many row objects a viewport of `viewLength` needs.
  static int RowsFor(float viewLength, float itemSize);

  // Places every row object where the offset wants it.
  void Place();

 protected:
  engine::RectTransform* content() const;
  virtual float ViewLength() const = 0;
  virtual float ItemLength(const engine::RectTransform& row) const = 0;
  virtual void PlaceAt(engine::RectTransform& row, int index) = 0;

 private:
  struct Row {
    engine::GameObject* object = nullptr;
    engine::RectTransform* rect = nullptr;
    IDynamicScrollViewItem* item = nullptr;
    int index = 0;
    bool placed = false;
  };
  void AddRow();
  void Grow();
  std::vector<Row> rows_;
  bool built_ = false;
};
