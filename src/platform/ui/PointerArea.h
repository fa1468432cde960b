#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {

// A part of the world that takes the finger when no UI element does: the play area. Pointer
// events go to the handlers on its object (behaviours implementing IPointerDownHandler and
// the rest, or an EventTrigger). A box of `size` world units centred at `offset` from the
// object (turned and scaled with it); a size of zero takes the whole screen.
class PointerArea : public Behaviour {
 public:
  Vector2 size = {0, 0};
  Vector2 offset = {0, 0};
  int order = 0;  // of two areas under the finger, the higher order wins (then the later one)

  bool Contains(Vector2 world) const;
  // The live area on top at `world`, or null.
  static PointerArea* At(Vector2 world);

  void EngineEnable() override;
  void EngineDisable() override;
};

}  // namespace engine
