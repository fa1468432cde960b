#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// The finger pressed on the object moves (after the drag threshold, unless the press
// cleared useDragThreshold).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
