#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Fadable.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderContext.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class Canvas;

// Something drawn on a canvas, filling its object's box. A graphic with raycastTarget takes
// the finger: it blocks what lies below it, and its object (or the nearest parent with a
// handler) gets the pointer events.
class Graphic : public Behaviour, public Fadable {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // the root canvas above it

  float alpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }

  // The colour of a button's state (normal, pressed, disabled), multiplied in when drawn.
  void SetStateTint(Color c) { stateTint_ = c; }
  Color stateTint() const { return stateTint_; }
  Color drawColor() const;

  // Engine side.
  virtual void Render(RenderContext& ctx, const Affine2D& localToPixels, const Rect& rect,
                      const Canvas& canvas) = 0;
  // Whether a point of the box (local units) counts as a hit; the whole box by default.
  virtual bool RaycastLocal(Vector2 /*local*/, const Rect& /*rect*/) const { return true; }
  void EngineEnable() override;  // gives the object a box if it has none

 private:
  Color stateTint_ = Color::white();
};

}  // namespace engine::ui
