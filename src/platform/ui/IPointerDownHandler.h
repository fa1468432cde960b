#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// The finger touches the object (or a child with no handler of its own).
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
