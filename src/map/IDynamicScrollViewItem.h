#pragma once

// A row object of a recycled list: told which row it shows each time the list places it.
class IDynamicScrollViewItem {
 public:
  virtual ~IDynamicScrollViewItem() = default;
  virtual void onUpdateItem(int index) = 0;
};
