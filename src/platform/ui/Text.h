#pragma once
#include <string>

#include "platform/core/Value.h"
#include "platform/render/TextOptions.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

// A text label in its object's box. Words wrap at the box's width unless
// horizontalOverflow is Overflow; lines that do not fit in height still show.
// Labels do not take the finger unless raycastTarget is set.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 40;  // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1;

  Text() { raycastTarget = false; }
  explicit Text(std::string s, int size = 40, Color c = Color::white()) : text(std::move(s)), fontSize(size) {
    raycastTarget = false;
    color = c;
  }

  void Render(RenderContext& ctx, const Affine2D& localToPixels, const Rect& rect,
              const Canvas& canvas) override;
  // Where the last drawn frame put the text, in the element's own units (empty before).
  const Rect& drawnRect() const { return drawn_; }
  // The line as the last frame drew it (the text, or its cut in Ellipsis mode).
  const std::string& drawnText() const { return fitted_.empty() ? text : fitted_; }

 private:
  Rect drawn_{};
  std::string fitted_, fittedFrom_;  // the cut line and the text it was cut from
  int fittedPx_ = 0, fittedWidth_ = 0;
};

// A behaviour's label, listed with a Getter, reads as the label's string.
Value ToValue(const Text* t);

}  // namespace engine::ui
