#pragma once
#include "platform/core/Color.h"
#include "platform/core/Fadable.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

// Draws a sprite at its object, tinted and flipped as asked.
class SpriteRenderer : public Renderer, public Fadable {
 public:
  enum class DrawMode { Simple, Sliced, Tiled };

  SpritePtr sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  Vector2 size = {1, 1};  // world units, for sliced and tiled drawing

  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr s, Color c = Color::white()) : sprite(std::move(s)), color(c) {}

  float alpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }

  void Render(RenderContext& ctx, const Affine2D& localToPixels) override;
};

}  // namespace engine
