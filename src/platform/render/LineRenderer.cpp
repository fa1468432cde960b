/*
 * Draws a polyline in one of two ways: as a row of sprite stamps spaced along its length, or as a
 * single untextured band. Points stay in their own space until Render picks the matching map to
 * pixels. The band is transformed point by point into scratch_, while stamps are built in the
 * line's units and passed on together with the map.
 */
#include "platform/render/LineRenderer.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/SpriteMesh.h"

namespace engine {
namespace {
Color32 Lerp(const Color& a, const Color& b, float t) {
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t)
      .ToColor32();
}
}  // namespace

// A negative count is taken as 0, which empties the line.
void LineRenderer::SetPositionCount(int n) { positions_.resize(static_cast<size_t>(std::max(n, 0))); }

Vector3 LineRenderer::GetPosition(int i) const {
  if (i < 0 || i >= positionCount()) return {};
  return positions_[static_cast<size_t>(i)];
}

void LineRenderer::SetPosition(int i, Vector3 p) {
  if (i < 0 || i >= positionCount()) {
    Log::Write("LineRenderer: SetPosition index " + std::to_string(i) + " out of bounds on " + name());
    return;
  }
  positions_[static_cast<size_t>(i)] = p;
}

void LineRenderer::Render(RenderContext& ctx, const Affine2D& localToPixels) {
  // One end with some alpha is enough to draw, since the colour fades between the two.
  if (positions_.size() < 2 || (startColor.a <= 0 && endColor.a <= 0)) return;
  // World points use the camera part of the map only: undo the object's own transform.
  const Affine2D toPixels = useWorldSpace ? ctx.worldToPixels : localToPixels;
  const float pxPerUnit = toPixels.MaxScale();

  if (textureMode == TextureMode::Tile && sprite) {
    // Stamps every `step` along the whole polyline, measured from its start.
    const float step = tileLength > 0 ? tileLength : std::max(startWidth, 0.01f);
    float total = 0;
    for (size_t i = 1; i < positions_.size(); ++i)
      total += (Vector2(positions_[i]) - Vector2(positions_[i - 1])).magnitude();
    SpriteMesh::Begin(ctx);
    const SpriteMesh::UV uv = SpriteMesh::SpriteUV(*sprite);
    float run = 0, next = 0;
    for (size_t i = 1; i < positions_.size(); ++i) {
      const Vector2 a = positions_[i - 1], b = positions_[i];
      const float len = (b - a).magnitude();
      // next carries over from segment to segment, so corners do not restart the spacing: with
      // step 0.3 and a first segment of length 1, stamps fall at 0, 0.3, 0.6 and 0.9, and the
      // following one lands 0.2 into the second segment. The vertex cap bounds the work when the
      // step is tiny compared with the line.
      for (; next <= run + len && ctx.vertices.size() < 4 * 4096; next += step) {
        const float t = total > 0 ? next / total : 0;
        const float w = startWidth + (endWidth - startWidth) * t;
        const Vector2 p = len > 0 ? a + (b - a) * ((next - run) / len) : a;
        SpriteMesh::Quad(ctx, {p.x - w * 0.5f, p.y - w * 0.5f, p.x + w * 0.5f, p.y + w * 0.5f}, uv,
                         Lerp(startColor, endColor, t));
      }
      run += len;
    }
    // Uses the wider end, so the scale fits the largest stamp: width 0.1 at 100 pixels per unit
    // with a 20 pixel sprite gives 0.5.
    const float pxPerSpritePx = pxPerUnit * std::max(startWidth, endWidth) / sprite->rectSize().x;
    SpriteMesh::End(ctx, SpriteMesh::TextureFor(ctx, *sprite, pxPerSpritePx), toPixels);
    return;
  }

  scratch_.clear();
  for (const Vector3& p : positions_) scratch_.push_back(toPixels.Apply(p));
  SpriteMesh::Begin(ctx);
  SpriteMesh::Polyline(ctx, scratch_.data(), static_cast<int>(scratch_.size()), startWidth * pxPerUnit,
                       endWidth * pxPerUnit, startColor.ToColor32(), endColor.ToColor32());
  ctx.device->DrawTriangles(nullptr, ctx.vertices, ctx.indices);
}

}  // namespace engine
