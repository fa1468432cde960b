#include "platform/render/TextMesh.h"

#include "platform/render/SpriteMesh.h"
#include "platform/render/TextRasterizer.h"

namespace engine {

void TextMesh::Render(RenderContext& ctx, const Affine2D& toPixels) {
  if (text.empty() || color.a <= 0 || fontSize <= 0 || characterSize <= 0 || drawScale <= 0) return;
  const float em = lineHeight();
  const float pxPerUnit = toPixels.MaxScale() / drawScale;  // a punch stretches, never redraws
  const float px = em * pxPerUnit;
  if (px < 1) return;
  float w = 0, h = 0;
  const Texture* tex = nullptr;
  if (ctx.drawsPixels) {
    const RenderedText& t = TextRasterizer::Render(text, px, fontStyle, 0, alignment, lineSpacing);
    if (!t.texture) return;
    w = t.width / pxPerUnit;  // pixel for pixel
    h = t.height / pxPerUnit;
    tex = t.texture.get();
  } else {
    w = em * 0.6f * static_cast<float>(text.size());  // near enough for a device that counts
    h = em;
  }
  const int col = AnchorColumn(anchor), row = AnchorRow(anchor);
  const float x0 = -w * 0.5f * col;
  const float yTop = h * 0.5f * row;
  SpriteMesh::Begin(ctx);
  SpriteMesh::Quad(ctx, {x0, yTop - h, x0 + w, yTop}, {0, 1, 1, 0}, color.ToColor32());
  SpriteMesh::End(ctx, tex, toPixels);  // not snapped: numbers ride smoothly on moving blocks
}

}  // namespace engine
