#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// The finger went down and lifted on the object without dragging it elsewhere.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
