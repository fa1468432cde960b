#pragma once
#include "platform/core/Color32.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Sprite.h"

namespace engine {

class Texture;

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Builds the triangles of sprites (simple, 9-sliced, tiled, filled), text quads and lines in
// local space, then maps them to target pixels and hands them to the device.
class SpriteMesh {
 public:
  // The texture to draw `sprite` with when one sprite pixel covers `screenPixelsPerSpritePixel`
  // target pixels; null when the device draws no pixels.
  static const Texture* TextureFor(const RenderContext& ctx, const Sprite& sprite,
                                   float screenPixelsPerSpritePixel);

  // uv rectangle in texture space (v down) of a sprite, flipped as asked.
  struct UV {
    float u0, v0, u1, v1;  // u0/v0 at the rectangle's left/bottom
  };
  static UV SpriteUV(const Sprite& s, bool flipX = false, bool flipY = false);

  static void Begin(RenderContext& ctx);
  // Quad over `r` with uv running u0..u1 left to right and v0..v1 bottom to top.
  static void Quad(RenderContext& ctx, const Rect& r, UV uv, Color32 c);
  // Nine quads; `border` in local units (left, bottom, right, top) and as fractions of the
  // sprite. Borders larger than the box shrink, all by the same factor.
  static void Sliced(RenderContext& ctx, const Rect& r, const SpriteBorder& border,
                     const SpriteBorder& uvBorder, UV uv, Color32 c, bool fillCenter = true);
  // The sprite repeated at `tile` local units from the bottom left, the last row and column cut.
  static void Tiled(RenderContext& ctx, const Rect& r, Vector2 tile, UV uv, Color32 c);
  // Part of a simple quad: horizontal/vertical from `origin` (0 left/bottom, 1 right/top), or a
  // clockwise/counter-clockwise sweep from origin 0 bottom, 1 right, 2 top, 3 left.
  static void Filled(RenderContext& ctx, const Rect& r, UV uv, Color32 c, FillMethod method, int origin,
                     float amount, bool clockwise);
  // Maps everything built since Begin through `toPixels` and draws it. `snap` moves an
  // unrotated mesh onto whole pixels (text stays crisp).
  static void End(RenderContext& ctx, const Texture* texture, const Affine2D& toPixels, bool snap = false);
  // A polyline already in target pixels, `width` pixels wide, with a one-pixel soft edge.
  static void Polyline(RenderContext& ctx, const Vector2* points, int count, float startWidth, float endWidth,
                       Color32 startColor, Color32 endColor);
};

Color32 Multiply(const Color& a, const Color& b);

}  // namespace engine
