#pragma once
#include "platform/core/Value.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// A value between minValue and maxValue set by the finger along the slider's box (or the
// box its handle and fill move in). A press on the track jumps to that point; a press on the
// handle keeps the handle under the finger. The fill stretches to the value and the handle
// sits on it.
class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;

  UIEvent<float> onValueChanged;  // only when the value really changes
  UIEvent<> onPointerDown;        // pressed while interactable, after the value follows the press
  UIEvent<> onPointerUp;          // that press lifted

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void EngineEnable() override;

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  void FollowPointer(const PointerEventData& e);
  const RectTransform* TrackRect() const;
  bool Axis() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float value_ = 0;
  float offset_ = 0;  // along the track, from the handle's centre to where it was grabbed
  bool held_ = false;
};

// A behaviour's slider, listed with a Getter, reads as its value.
Value ToValue(const Slider* s);

}  // namespace engine::ui
