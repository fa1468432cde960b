#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// The mouse wheel turned over the object; eventData.scrollDelta holds the notches (y > 0: away
// from the player, which scrolls a list back towards its start).
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
