#include "platform/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine::ui
