/*
 * Turns a pointer position into a value, and the value into anchors for the fill and handle. A
 * press or drag is mapped into the track's space and divided by its length, and the resulting
 * share goes through Set, which clamps, stores, redraws and notifies. OnPointerDown must come
 * first: it marks the slider held and fixes the grab offset that later drags subtract.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Overwrites its find on the way up, so the outermost canvas wins.
Canvas* RootCanvasOf(const GameObject* g) {
  Canvas* found = nullptr;
  for (; g; g = g->parentObject())
    if (auto* c = g->GetComponent<Canvas>()) found = c;
  return found;
}
float Along(Vector2 v, bool vertical) { return vertical ? v.y : v.x; }
}  // namespace

float Slider::Clamp(float v) const {
  // The limits may be given in either order, as for a slider running from 10 down to 0.
  const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  // An unchanged value still redraws, because the limits or the direction may have changed around
  // it.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // Equal limits would divide by zero below.
  if (minValue == maxValue) return 0;
  return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(n)); }

// Anchors are shares of the parent's box, so the pointer is measured against the handle's parent,
// then the fill's, and the slider's own box only as a last resort.
const RectTransform* Slider::TrackRect() const {
  if (handleRect && handleRect->transform()->parent())
    if (auto* rt = RectTransform::Of(handleRect->transform()->parent()->gameObject())) return rt;
  if (fillRect && fillRect->transform()->parent())
    if (auto* rt = RectTransform::Of(fillRect->transform()->parent()->gameObject())) return rt;
  return RectTransform::Of(gameObject());
}

void Slider::UpdateVisuals() {
  // n counts from the left or bottom edge: a reversed slider at 0.3 puts its handle at 0.7 and its
  // fill from 0.7 to 1.
  const float n = Reversed() ? 1 - normalizedValue() : normalizedValue();
  const bool v = Axis();
  // Anchors move the box; the position relative to the anchors stays.
  if (fillRect) {
    // Read before the anchors change, since afterwards it would be measured from the new ones.
    const Vector2 at = fillRect->anchoredPosition();
    Vector2 lo{0, 0}, hi{1, 1};
    if (Reversed())
      (v ? lo.y : lo.x) = n;
    else
      (v ? hi.y : hi.x) = n;
    fillRect->anchorMin = lo;
    fillRect->anchorMax = hi;
    fillRect->SetAnchoredPosition(at);
  }
  if (handleRect) {
    const Vector2 at = handleRect->anchoredPosition();
    Vector2 lo{0, 0}, hi{1, 1};
    (v ? lo.y : lo.x) = n;
    (v ? hi.y : hi.x) = n;
    handleRect->anchorMin = lo;
    handleRect->anchorMax = hi;
    handleRect->SetAnchoredPosition(at);
  }
}

void Slider::FollowPointer(const PointerEventData& e) {
  const RectTransform* track = TrackRect();
  Canvas* canvas = RootCanvasOf(gameObject());
  if (!track || !canvas) return;
  Vector2 local;
  const Vector2 pixel{e.position.x, Screen::height() - e.position.y};
  if (!canvas->PixelToLocal(track->gameObject(), pixel, local)) return;
  const Rect r = track->rect();
  const bool v = Axis();
  const float length = v ? r.height() : r.width();
  if (length <= 0) return;
  // On a track from -100 to 100, a press at 50 with no offset gives (50 + 100) / 200 = 0.75, or
  // 0.25 when reversed.
  float t = (Along(local, v) - offset_ - (v ? r.yMin : r.xMin)) / length;
  if (Reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  held_ = true;
  e.useDragThreshold = false;
  offset_ = 0;
  Canvas* canvas = RootCanvasOf(gameObject());
  const RectTransform* track = TrackRect();
  Vector2 onHandle;
  const Vector2 pixel{e.position.x, Screen::height() - e.position.y};
  if (handleRect && canvas && track && canvas->PixelToLocal(handleRect->gameObject(), pixel, onHandle) &&
      handleRect->rect().Contains(onHandle)) {
    // Grabbed by the handle: keep it where it was grabbed.
    Vector2 inTrack;
    canvas->PixelToLocal(track->gameObject(), pixel, inTrack);
    const Vector3 hp = handleRect->transform()->localPosition();
    // localPosition is the handle's pivot, which need not be its middle, so the box centre is
    // added.
    const Vector2 centre = Vector2{hp.x, hp.y} + handleRect->rect().center();
    offset_ = Along(inTrack - centre, Axis());
  } else {
    FollowPointer(e);
  }
  onPointerDown.Invoke();
}

void Slider::OnDrag(PointerEventData& e) {
  if (!held_ || !IsInteractable()) return;
  FollowPointer(e);
}

void Slider::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  // A press that was refused on the way down raises no event here, but an accepted one does even
  // if the slider was disabled meanwhile.
  if (!held_) return;
  held_ = false;
  onPointerUp.Invoke();
}

void Slider::EngineEnable() {
  Selectable::EngineEnable();
  held_ = false;
  // The limits may have changed since the value was stored; this correction does not notify
  // listeners.
  value_ = Clamp(value_);
  UpdateVisuals();
}

Value ToValue(const Slider* s) { return s ? Value(s->value()) : Value(); }

}  // namespace engine::ui
