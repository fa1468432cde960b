/*
 * Draws a label as one textured quad: the string is rasterised at its on-screen pixel size,
 * measured back in the element's units, then aligned inside its box. Without pixel output the size
 * is estimated, so drawn_ is still set. The early returns leave drawn_ as it was.
 */
#include "platform/ui/Text.h"

#include "platform/render/SpriteMesh.h"
#include "platform/render/TextRasterizer.h"

namespace engine::ui {

void Text::Render(RenderContext& ctx, const Affine2D& toPixels, const Rect& rect, const Canvas&) {
  const Color col = drawColor();
  if (text.empty() || col.a <= 0 || fontSize <= 0) return;
  const float pxPerUnit = toPixels.MaxScale();
  const float px = fontSize * pxPerUnit;
  if (px < 1) return;
  const int column = AnchorColumn(alignment), row = AnchorRow(alignment);
  const TextAlignment lines = column == 0   ? TextAlignment::Left
                              : column == 1 ? TextAlignment::Center
                                            : TextAlignment::Right;
  float w = 0, h = 0;
  const Texture* tex = nullptr;
  const std::string* line = &text;
  if (horizontalOverflow == HorizontalWrapMode::Ellipsis && ctx.drawsPixels) {
    const int size = TextRasterizer::QuantisedSize(px), width = static_cast<int>(rect.width() * pxPerUnit);
    if (text != fittedFrom_ || size != fittedPx_ || width != fittedWidth_) {
      fittedFrom_ = text;
      fittedPx_ = size;
      fittedWidth_ = width;
      fitted_ = TextRasterizer::FitLine(text, size, fontStyle, width);
    }
    line = &fitted_;
  }
  if (ctx.drawsPixels) {
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width() * pxPerUnit : 0;
    const RenderedText& t = TextRasterizer::Render(*line, px, fontStyle, wrap, lines, lineSpacing);
    if (!t.texture) return;
    // At 2 pixels per unit a 300-pixel texture becomes 150 units wide, and toPixels scales it back
    // to 300.
    w = t.width / pxPerUnit;  // pixel for pixel
    h = t.height / pxPerUnit;
    tex = t.texture.get();
  } else {
    // Counts bytes, not glyphs, as one unwrapped line: 10 bytes at size 40 give 240 by 40.
    w = fontSize * 0.6f * static_cast<float>(text.size());
    h = static_cast<float>(fontSize);
  }
  const float x0 = column == 0 ? rect.xMin : column == 1 ? rect.center().x - w * 0.5f : rect.xMax - w;
  const float yTop = row == 0 ? rect.yMax : row == 1 ? rect.center().y + h * 0.5f : rect.yMin + h;
  drawn_ = {x0, yTop - h, x0 + w, yTop};
  SpriteMesh::Begin(ctx);
  // The second and fourth values run from 1 to 0, so v is 0 at the quad's top edge.
  SpriteMesh::Quad(ctx, drawn_, {0, 1, 1, 0}, col.ToColor32());
  SpriteMesh::End(ctx, tex, toPixels, true);
}

// A null label reads as an empty Value.
Value ToValue(const Text* t) { return t ? Value(t->text) : Value(); }

}  // namespace engine::ui
