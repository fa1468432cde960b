#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine::ui {

class Graphic;

// A control the finger can work: it tints its target graphic by state (normal, over,
// pressed, disabled). A control that is not interactable still blocks the finger but does
// nothing.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
  };
  enum class Transition { None, ColorTint };

  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // the graphic on the same object when left null
  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  // Engine side: brings the tint up to date (interactable may have changed).
  void RefreshVisual();
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine::ui
