#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// The finger that was dragging the object lifts.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
