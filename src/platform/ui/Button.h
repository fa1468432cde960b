#pragma once
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

// Calls onClick when tapped while interactable:
//   button->onClick.AddListener(panel, "ButtonClose");
class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine::ui
