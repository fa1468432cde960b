#pragma once
#include "platform/core/Value.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMesh.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

// A sprite (or a plain colour when it has none) over the object's box.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };

  SpritePtr sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;  // Simple and Filled: fit the sprite's shape inside the box
  bool fillCenter = true;       // Sliced
  FillMethod fillMethod = FillMethod::Radial360;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  // 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  float pixelsPerUnitMultiplier = 1;  // Sliced and Tiled: larger makes the corners smaller

  Image() = default;
  explicit Image(SpritePtr s, Color c = Color::white()) : sprite(std::move(s)) { color = c; }

  // Box size = the sprite's size in canvas units.
  void SetNativeSize();

  void Render(RenderContext& ctx, const Affine2D& localToPixels, const Rect& rect,
              const Canvas& canvas) override;
};

// A behaviour's image, listed with a Getter, reads as {"sprite", "fillAmount", "color"}.
Value ToValue(const Image* i);

}  // namespace engine::ui
