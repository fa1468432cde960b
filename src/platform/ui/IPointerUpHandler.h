#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// The finger that went down on the object lifts, wherever it is now.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
