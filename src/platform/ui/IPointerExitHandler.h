#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// The finger leaves the object: moved off it, lifted (touch), or left the screen.
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
