#include "platform/ui/TouchPad.h"

namespace engine::ui {

void TouchPad::OnPointerDown(PointerEventData& e) {
  if (held_) return;  // one finger steers
  held_ = true;
  pointerId_ = e.pointerId;
  origin_ = e.position;
  direction_ = {};
  e.useDragThreshold = false;  // the pad follows the finger from its first pixel
}

void TouchPad::OnDrag(PointerEventData& e) {
  if (!held_ || e.pointerId != pointerId_) return;
  direction_ = (e.position - origin_).normalized();
}

void TouchPad::OnPointerUp(PointerEventData& e) {
  if (!held_ || e.pointerId != pointerId_) return;
  held_ = false;
  direction_ = {};
}

void TouchPad::OnDisable() {
  held_ = false;
  direction_ = {};
}

}  // namespace engine::ui
