/*
 * Draws a sprite or a flat colour into the object's box. Render picks the mesh shape from the type
 * and, along the way, works out how many screen pixels one sprite pixel covers. That density
 * chooses the texture, which is why it is handed over last, in the End call that closes what Begin
 * opened.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Sprite pixels to canvas units.
float UnitsPerSpritePixel(const Sprite& s, float referencePpu, float multiplier) {
  // With a reference of 100, a sprite of 50 pixels per unit and a multiplier of 1, one pixel spans
  // 2 units. The floor of 0.01 keeps a zero or negative multiplier from breaking the division.
  return referencePpu / s.pixelsPerUnit() / std::max(multiplier, 0.01f);
}

// Shrinks one axis around the centre: a square sprite in a 200 by 100 box gets the middle 100 by
// 100. Empty sizes return the box as it is, which avoids dividing by zero.
Rect Fit(const Rect& r, Vector2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width() <= 0 || r.height() <= 0) return r;
  const float want = spriteSize.x / spriteSize.y, have = r.width() / r.height();
  Rect out = r;
  if (have > want) {
    const float w = r.height() * want, c = r.center().x;
    out.xMin = c - w * 0.5f;
    out.xMax = c + w * 0.5f;
  } else {
    const float h = r.width() / want, c = r.center().y;
    out.yMin = c - h * 0.5f;
    out.yMax = c + h * 0.5f;
  }
  return out;
}
}  // namespace

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  Canvas* c = canvas();
  // The image's own multiplier is left out here, as it scales only borders and tiles.
  const float k = UnitsPerSpritePixel(*sprite, c ? c->referencePixelsPerUnit() : 100.f, 1);
  rt->SetSize(sprite->rectSize() * k);
}

void Image::Render(RenderContext& ctx, const Affine2D& toPixels, const Rect& rect, const Canvas& canvas) {
  const Color col = drawColor();
  if (col.a <= 0 || rect.width() <= 0 || rect.height() <= 0) return;
  const float pxPerUnit = toPixels.MaxScale();
  SpriteMesh::Begin(ctx);
  if (!sprite) {
    const Color32 c = col.ToColor32();
    const SpriteMesh::UV uv{0, 1, 1, 0};
    if (type == Type::Filled)
      SpriteMesh::Filled(ctx, rect, uv, c, fillMethod, fillOrigin, fillAmount, fillClockwise);
    else
      SpriteMesh::Quad(ctx, rect, uv, c);
    SpriteMesh::End(ctx, nullptr, toPixels);
    return;
  }
  const Sprite& s = *sprite;
  // A sprite that is not tintable keeps its own colours and takes only the alpha, so it can still
  // fade.
  const Color32 c = (s.tintable() ? col : Color(1, 1, 1, col.a)).ToColor32();
  const SpriteMesh::UV uv = SpriteMesh::SpriteUV(s);
  const Vector2 rs = s.rectSize();
  const float unitsPerPx = UnitsPerSpritePixel(s, canvas.referencePixelsPerUnit(), pixelsPerUnitMultiplier);
  float pxPerSpritePx = 0;
  // A sliced image without borders falls through to the last branch and is drawn as a single quad.
  if (type == Type::Sliced && !s.border.IsZero()) {
    const SpriteBorder b{s.border.left * unitsPerPx, s.border.bottom * unitsPerPx,
                         s.border.right * unitsPerPx, s.border.top * unitsPerPx};
    // The same borders twice: b in canvas units for the geometry, f as fractions of the sprite for
    // the texture.
    const SpriteBorder f{s.border.left / rs.x, s.border.bottom / rs.y, s.border.right / rs.x,
                         s.border.top / rs.y};
    SpriteMesh::Sliced(ctx, rect, b, f, uv, c, fillCenter);
    // Corners shrink with a box smaller than both borders: draw for the smaller of the two.
    float shrink = 1;
    // Borders of 30 and 30 in a box 40 wide give 40 / 60, about 0.67.
    if (b.left + b.right > rect.width()) shrink = std::min(shrink, rect.width() / (b.left + b.right));
    if (b.bottom + b.top > rect.height()) shrink = std::min(shrink, rect.height() / (b.bottom + b.top));
    pxPerSpritePx = pxPerUnit * unitsPerPx * shrink;
  } else if (type == Type::Tiled) {
    SpriteMesh::Tiled(ctx, rect, rs * unitsPerPx, uv, c);
    pxPerSpritePx = pxPerUnit * unitsPerPx;
  } else {
    const Rect r = preserveAspect ? Fit(rect, rs) : rect;
    if (type == Type::Filled)
      SpriteMesh::Filled(ctx, r, uv, c, fillMethod, fillOrigin, fillAmount, fillClockwise);
    else
      SpriteMesh::Quad(ctx, r, uv, c);
    // The more stretched axis decides, so the texture is detailed enough for both.
    pxPerSpritePx = pxPerUnit * std::max(r.width() / rs.x, r.height() / rs.y);
  }
  SpriteMesh::End(ctx, SpriteMesh::TextureFor(ctx, s, pxPerSpritePx), toPixels);
}

Value ToValue(const Image* i) {
  if (!i) return {};
  return Value(Value::Object{{"sprite", ToValue(i->sprite)},
                             {"fillAmount", Value(i->fillAmount)},
                             {"color", ToValue(i->color.ToColor32())}});
}

}  // namespace engine::ui
