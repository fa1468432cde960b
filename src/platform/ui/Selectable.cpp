/*
 * Pointer events set two flags, pressed and hovered, and RefreshVisual turns them, together with
 * interactable, into one tint on the target graphic. The event handlers refresh the tint after
 * changing a flag, while EngineDisable only clears the flags and leaves the tint to the next
 * refresh.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  RefreshVisual();
}

void Selectable::OnPointerEnter(PointerEventData& e) {
  // Hover is for the mouse alone, so a touch cannot leave the highlight on.
  hovered_ = e.kind == PointerEventData::Kind::Mouse;
  RefreshVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  RefreshVisual();
}

void Selectable::RefreshVisual() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  if (!targetGraphic) return;
  if (transition == Transition::None) {
    targetGraphic->SetStateTint(Color::white());
    return;
  }
  // Disabled outranks pressed, and pressed outranks hovered.
  Color c = !interactable ? colors.disabledColor
            : pressed_    ? colors.pressedColor
            : hovered_    ? colors.highlightedColor
                          : colors.normalColor;
  const float m = colors.colorMultiplier;
  targetGraphic->SetStateTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::EngineEnable() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  RefreshVisual();
}

void Selectable::EngineDisable() { pressed_ = hovered_ = false; }

}  // namespace engine::ui
