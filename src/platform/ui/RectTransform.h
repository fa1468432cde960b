#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/render/Rect.h"

namespace engine {

// The box of a UI element, in the units of its canvas (reference pixels). The object's
// Transform keeps the element's position: localPosition is its pivot relative to the parent's
// pivot, as game code reads and tweens it. Anchors tie the box to the parent's box: when the
// parent's box changes size (a new screen shape), the element keeps its distance from its
// anchors, and stretched anchors (min != max) grow with the parent.
class RectTransform : public Behaviour {
 public:
  Vector2 anchorMin = {0.5f, 0.5f};
  Vector2 anchorMax = {0.5f, 0.5f};
  Vector2 pivot = {0.5f, 0.5f};
  Vector2 sizeDelta = {100, 100};  // size beyond what the anchors span

  // A new UI object under `parent`, centred on the parent's box at `anchoredPosition`.
  static RectTransform* Create(const std::string& name, Transform* parent, Vector2 anchoredPosition = {},
                               Vector2 size = {100, 100});
  static RectTransform* Of(const GameObject* g) { return g ? g->GetComponent<RectTransform>() : nullptr; }

  // The box in this object's own space (relative to its pivot).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // The parent's box in the parent's space; a parent without a box gives an empty one.
  Rect parentRect() const;

  // Position of the pivot relative to the anchors' reference point.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // All four at once. On a stretched axis (min != max) sizeDelta is the size beyond what the
  // anchors span, so 0 there means "as wide as the span".
  void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
  // Box size, whatever the anchors.
  void SetSize(Vector2 size);
  // Fills the parent's box, less the insets (in canvas units).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // Engine side: follow a change of the parent's box size since the last look.
  void FollowParent();
  void EngineEnable() override;

 private:
  Vector2 ReferencePoint(const Rect& parent) const;
  void Record();
  bool recorded_ = false;
  const Transform* lastParent_ = nullptr;
  Rect lastParentRect_;
};

}  // namespace engine
