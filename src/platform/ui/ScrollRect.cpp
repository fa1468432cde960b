#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {
namespace {
constexpr float kRestSpeed = 1;  // canvas units per second below which a glide ends
// An overshoot this small counts as none: far down a long list a float cannot place the
// content much closer to its end.
constexpr float kAtRest = 0.05f;
constexpr float kSnap = 0.5f;          // a spring this close to rest lands at once
constexpr float kVelocityFollow = 10;  // how fast the drag's measured speed follows the finger
constexpr float kRubber = 0.55f;       // the elastic's give while the finger pulls past an end

float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }

// Where a finger pulled `overStretch` past an end leaves the content: less and less far.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  const float s = std::fabs(overStretch);
  return (1 - 1 / (s * kRubber / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

// A critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // no overshoot past the target
    out = target;
    speed = 0;
  }
  return out;
}

Canvas* RootCanvas(const GameObject* g) {
  Canvas* found = nullptr;
  for (; g; g = g->parentObject())
    if (auto* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) found = c;
  return found;
}
}  // namespace

RectTransform* ScrollRect::View() const { return viewport ? viewport : GetComponent<RectTransform>(); }

bool ScrollRect::PointerToView(const PointerEventData&, Vector2 screen, Vector2& local) const {
  RectTransform* view = View();
  Canvas* canvas = view ? RootCanvas(view->gameObject()) : nullptr;
  if (!canvas) return false;
  return canvas->PixelToLocal(view->gameObject(), {screen.x, static_cast<float>(Screen::height()) - screen.y},
                              local);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  RectTransform* view = View();
  if (!content || !view || movementType == MovementType::Unrestricted) return offset;
  const Rect v = view->rect();
  const Vector3 at = content->transform()->localPosition();
  const Rect c = content->rect();
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal : vertical)) continue;
    const float shift = a == 0 ? at.x : at.y;
    float lo = (a == 0 ? c.xMin : c.yMin) + shift + Axis(delta, a);
    float hi = (a == 0 ? c.xMax : c.yMax) + shift + Axis(delta, a);
    const float viewLo = a == 0 ? v.xMin : v.yMin, viewHi = a == 0 ? v.xMax : v.yMax;
    // Content shorter than the view rests where its pivot puts it.
    const float excess = (viewHi - viewLo) - (hi - lo);
    if (excess > 0) {
      const float pivot = a == 0 ? content->pivot.x : content->pivot.y;
      lo -= excess * pivot;
      hi += excess * (1 - pivot);
    }
    if (viewHi - hi > kAtRest)
      Axis(offset, a) = viewHi - hi;
    else if (viewLo - lo < -kAtRest)
      Axis(offset, a) = viewLo - lo;
  }
  return offset;
}

Vector2 ScrollRect::Overshoot() const { return CalculateOffset({}); }

void ScrollRect::SetContentPosition(Vector2 p) {
  if (!content) return;
  const Vector2 now = content->anchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p == now) return;
  content->SetAnchoredPosition(p);
  onValueChanged.Invoke(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content) return;
  // The drag counts from where the finger went down, so the threshold's pixels are not lost.
  if (!PointerToView(e, e.pressPosition, pointerStart_)) return;
  contentStart_ = previous_ = content->anchoredPosition();
  velocity = {};
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  Vector2 local;
  if (!PointerToView(e, e.position, local)) return;
  Vector2 position = contentStart_ + (local - pointerStart_);
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Vector2 viewSize = View()->rect().size();
    for (int a = 0; a < 2; ++a)
      if (Axis(offset, a) != 0) Axis(position, a) -= RubberDelta(Axis(offset, a), Axis(viewSize, a));
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  Vector2 delta = e.scrollDelta;
  delta.y = -delta.y;  // a wheel turned away from the player goes back up the list
  if (vertical && !horizontal) delta = {0, delta.y != 0 ? delta.y : -delta.x};
  if (horizontal && !vertical) delta = {delta.x != 0 ? delta.x : -delta.y, 0};
  delta *= scrollSensitivity;
  if (inertia && decelerationRate > 0 && decelerationRate < 1) {
    // Each notch starts a glide that covers its distance, so the wheel scrolls smoothly.
    velocity += delta * -std::log(decelerationRate);
    return;
  }
  Vector2 position = content->anchoredPosition() + delta;
  if (movementType != MovementType::Unrestricted)
    position += CalculateOffset(position - content->anchoredPosition());
  SetContentPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
}

void ScrollRect::Update() {
  if (!content) return;
  const float dt = Time::unscaledDeltaTime;
  if (dt <= 0) return;
  const Vector2 offset = CalculateOffset({});
  Vector2 position = content->anchoredPosition();
  if (!dragging_ && (offset != Vector2{} || velocity != Vector2{})) {
    for (int a = 0; a < 2; ++a) {
      if (!(a == 0 ? horizontal : vertical)) {
        Axis(velocity, a) = 0;
        continue;
      }
      float& speed = Axis(velocity, a);
      if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
        const float now = Axis(position, a);
        Axis(position, a) = SmoothDamp(now, now + Axis(offset, a), speed, elasticity, dt);
        if (std::fabs(speed) < kRestSpeed) speed = 0;
        if (speed == 0 && std::fabs(Axis(offset, a)) < kSnap) Axis(position, a) = now + Axis(offset, a);
      } else if (inertia) {
        speed *= std::pow(decelerationRate, dt);
        if (std::fabs(speed) < kRestSpeed) speed = 0;
        Axis(position, a) += speed * dt;
      } else {
        speed = 0;
      }
    }
    if (movementType == MovementType::Clamped)
      position += CalculateOffset(position - content->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    const Vector2 measured = (position - previous_) / dt;
    velocity = Vector2::Lerp(velocity, measured, std::min(1.f, dt * kVelocityFollow));
  }
  previous_ = content->anchoredPosition();
}

}  // namespace engine::ui
