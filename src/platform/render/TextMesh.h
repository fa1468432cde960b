#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Fadable.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextOptions.h"

namespace engine {

// Text in the world (the numbers on blocks). A line is fontSize x characterSize / 10 world
// units tall; `anchor` says which point of the text block sits on the object's position.
class TextMesh : public Renderer, public Fadable {
 public:
  std::string text;
  int fontSize = 10;
  float characterSize = 1;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  Color color = Color::white();

  float alpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  // Height of one line in world units.
  float lineHeight() const { return fontSize * characterSize / 10.f; }

  void Render(RenderContext& ctx, const Affine2D& localToPixels) override;
};

}  // namespace engine
