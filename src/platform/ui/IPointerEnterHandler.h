#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// The finger comes over the object.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace engine
