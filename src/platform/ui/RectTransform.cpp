/*
 * Computes an object's box from its parent's box, its anchors and its pivot, and keeps its
 * position in step when the parent changes size. Sizes are worked out on demand by walking up to
 * the root canvas, while the position lives in the transform. Record notes the parent box that
 * position was set against, and FollowParent later shifts the object by how far its anchor point
 * has moved since.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Create(const std::string& name, Transform* parent, Vector2 anchoredPosition,
                                     Vector2 size) {
  GameObject* g = GameObject::Create(name, parent);
  if (parent) g->SetLayer(parent->gameObject()->layer());
  auto* rt = g->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(anchoredPosition);
  return rt;
}

// Without a parent that has a box this is empty, so the size is sizeDelta alone and the anchors
// add nothing.
Rect RectTransform::parentRect() const {
  const Transform* p = transform()->parent();
  if (!p) return {};
  const GameObject* pg = p->gameObject();
  if (auto* c = pg->GetComponent<ui::Canvas>(); c && c->isRootCanvas()) return c->rect();
  if (auto* rt = pg->GetComponent<RectTransform>()) return rt->rect();
  return {};
}

Rect RectTransform::rect() const {
  if (auto* c = gameObject()->GetComponent<ui::Canvas>(); c && c->isRootCanvas()) return c->rect();
  const Rect p = parentRect();
  // In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -20 give 380; a pivot of 0.5 then
  // spans -190 to 190 around the object's origin.
  const Vector2 size{p.width() * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                     p.height() * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  return {-size.x * pivot.x, -size.y * pivot.y, size.x * (1 - pivot.x), size.y * (1 - pivot.y)};
}

// The point in the parent that anchored positions count from: the pivot's place between the two
// anchors.
Vector2 RectTransform::ReferencePoint(const Rect& p) const {
  const Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                  anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return {p.xMin + p.width() * a.x, p.yMin + p.height() * a.y};
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 l = transform()->localPosition();
  return Vector2{l.x, l.y} - ReferencePoint(parentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  const Rect parent = parentRect();
  const Vector2 r = ReferencePoint(parent);
  const float z = transform()->localPosition().z;
  transform()->SetLocalPosition({p.x + r.x, p.y + r.y, z});
  // Later parent changes are measured from the box used here.
  Record();
}

void RectTransform::Place(Vector2 min, Vector2 max, Vector2 anchoredPos, Vector2 size) {
  anchorMin = min;
  anchorMax = max;
  sizeDelta = size;
  // Comes last because the reference point depends on the anchors just set.
  SetAnchoredPosition(anchoredPos);
}

void RectTransform::SetSize(Vector2 s) {
  const Rect p = parentRect();
  // The inverse of rect(): to be 300 wide in a stretched parent of 400, sizeDelta becomes -100.
  // The pivot stays where it is.
  sizeDelta = {s.x - p.width() * (anchorMax.x - anchorMin.x), s.y - p.height() * (anchorMax.y - anchorMin.y)};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(bottom + top)};
  // The pivot sits between the insets in proportion to where it lies in the box.
  SetAnchoredPosition({left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y});
}

void RectTransform::Record() {
  lastParent_ = transform()->parent();
  lastParentRect_ = parentRect();
  recorded_ = true;
}

void RectTransform::FollowParent() {
  const Transform* parent = transform()->parent();
  // Under a new parent the local position is kept, and following starts from that parent's box.
  if (!recorded_ || parent != lastParent_) {
    Record();
    return;
  }
  const Rect now = parentRect();
  if (now == lastParentRect_) return;
  // With both anchors at 1, a centred parent growing from 400 to 600 moves the right edge from 200
  // to 300, so the object shifts by 100.
  const Vector2 d = ReferencePoint(now) - ReferencePoint(lastParentRect_);
  lastParentRect_ = now;
  if (d.x == 0 && d.y == 0) return;
  const Vector3 l = transform()->localPosition();
  transform()->SetLocalPosition({l.x + d.x, l.y + d.y, l.z});
}

void RectTransform::EngineEnable() {
  // An existing record is kept, so a parent resized in the meantime can still be followed.
  if (!recorded_) Record();
}

}  // namespace engine
