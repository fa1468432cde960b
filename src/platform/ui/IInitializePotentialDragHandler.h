#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// A finger went down on the object or on something inside it that it would drag: a gliding
// list stops under the finger even when the press lands on one of its buttons.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
