#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IInitializePotentialDragHandler.h"
#include "platform/ui/IScrollHandler.h"
#include "platform/ui/UIEvent.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// A list the finger drags, as on a phone: the content follows the finger, glides on after the
// release and slows down, and stops at both ends with an elastic give. The mouse wheel scrolls
// it too. The content is a child of the viewport (its object by default); a graphic with
// raycastTarget on the viewport takes the finger where the content has none.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // its own box when null
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the content takes to come back from past an end
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second of gliding
  float scrollSensitivity = 100;    // canvas units one wheel notch moves the content
  Vector2 velocity;                 // canvas units per second
  // The content's anchored position after each move.
  UIEvent<Vector2> onValueChanged;

  bool dragging() const { return dragging_; }
  void StopMovement() { velocity = {}; }
  // How far the content stands past its ends now (0 inside), in canvas units.
  Vector2 Overshoot() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  bool PointerToView(const PointerEventData& e, Vector2 screen, Vector2& local) const;
  // What the content must move by to stand inside its bounds after moving by `delta`.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 previous_;
};

}  // namespace engine::ui
