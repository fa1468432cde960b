/*
 * Draws a sprite around its pivot in local units: Render settles the rectangle, colour and uv,
 * builds a quad, slices or tiles between SpriteMesh::Begin and End, and picks the texture last,
 * when the size of a sprite pixel on the target is known.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/render/SpriteMesh.h"

namespace engine {

void SpriteRenderer::Render(RenderContext& ctx, const Affine2D& toPixels) {
  if (!sprite || color.a <= 0 || drawScale <= 0) return;
  const Sprite& s = *sprite;
  const float ppu = s.pixelsPerUnit();
  const Vector2 world = s.worldSize();
  const Vector2 full = drawMode == DrawMode::Simple ? world : size;
  if (full.x <= 0 || full.y <= 0) return;
  // The pivot stays where the sprite's pivot is, whatever the drawn size.
  Rect r{-full.x * s.pivot.x, -full.y * s.pivot.y, full.x * (1 - s.pivot.x), full.y * (1 - s.pivot.y)};
  // Flipping mirrors about the pivot, as the object's scale of -1 would.
  if (flipX) r = {-r.xMax, r.yMin, -r.xMin, r.yMax};
  if (flipY) r = {r.xMin, -r.yMax, r.xMax, -r.yMin};
  const Color32 c = (s.tintable() ? color : Color(1, 1, 1, color.a)).ToColor32();
  const SpriteMesh::UV uv = SpriteMesh::SpriteUV(s, flipX, flipY);
  const float pxPerUnit = toPixels.MaxScale() / drawScale;

  SpriteMesh::Begin(ctx);
  float pxPerSpritePx = pxPerUnit / ppu;
  if (drawMode == DrawMode::Sliced && !s.border.IsZero()) {
    const Vector2 rs = s.rectSize();
    // The same border in local units and as fractions of the sprite: 20 of 100 sprite pixels at 50
    // per unit give 0.4 and 0.2.
    SpriteBorder b{s.border.left / ppu, s.border.bottom / ppu, s.border.right / ppu, s.border.top / ppu};
    SpriteBorder f{s.border.left / rs.x, s.border.bottom / rs.y, s.border.right / rs.x, s.border.top / rs.y};
    if (flipX) {
      std::swap(b.left, b.right);
      std::swap(f.left, f.right);
    }
    if (flipY) {
      std::swap(b.bottom, b.top);
      std::swap(f.bottom, f.top);
    }
    SpriteMesh::Sliced(ctx, r, b, f, uv, c);
  } else if (drawMode == DrawMode::Tiled) {
    SpriteMesh::Tiled(ctx, r, world, uv, c);
  } else {
    // A sliced sprite without a border is stretched too, so the more enlarged axis sets the
    // resolution: 1 by 1 unit drawn 3 by 1 at 50 pixels per unit, with 100 sprite pixels per unit,
    // gives 1.5.
    pxPerSpritePx = std::max(pxPerUnit * full.x / world.x, pxPerUnit * full.y / world.y) / ppu;
    SpriteMesh::Quad(ctx, r, uv, c);
  }
  SpriteMesh::End(ctx, SpriteMesh::TextureFor(ctx, s, pxPerSpritePx), toPixels);
}

}  // namespace engine
