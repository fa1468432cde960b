#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// The finger pressed on the object has moved past the drag threshold.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
