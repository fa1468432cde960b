#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine::ui {

// An on-screen pad that reports which way the finger on it has moved: the unit vector from
// where it went down to where it is now, zero while no finger holds it. Its object needs a
// raycast target (an image) to take the finger.
class TouchPad : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  Vector2 GetDirection() const { return direction_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;

 private:
  bool held_ = false;
  int pointerId_ = 0;
  Vector2 origin_;
  Vector2 direction_;
};

}  // namespace engine::ui
