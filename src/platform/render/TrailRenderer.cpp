#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {
constexpr float kStill = 0.01f;
}  // namespace

void TrailRenderer::Note(Vector2 at, float now) {
  if (count_ > 0 && (at - points_[static_cast<size_t>(count_ - 1)].at).magnitude() > jumpDistance) count_ = 0;
  // Points older than the tail are dropped; the oldest one kept lets the tail end exactly `time` back.
  int drop = 0;
  while (drop + 1 < count_ && points_[static_cast<size_t>(drop + 1)].t <= now - time) ++drop;
  if (drop > 0) {
    std::copy(points_.begin() + drop, points_.begin() + count_, points_.begin());
    count_ -= drop;
  }
  if (count_ > 0 && points_[static_cast<size_t>(count_ - 1)].t >= now) {
    points_[static_cast<size_t>(count_ - 1)].at = at;  // a second draw in one frame, or time stands still
    return;
  }
  if (count_ == kMaxPoints) {
    std::copy(points_.begin() + 1, points_.end(), points_.begin());
    --count_;
  }
  points_[static_cast<size_t>(count_++)] = {at, now};
}

void TrailRenderer::Render(RenderContext& ctx, const Affine2D& localToPixels) {
  if (!ctx.worldToPixels.Invertible() || time <= 0) return;
  const Vector2 head = ctx.worldToPixels.InverseApply(localToPixels.Apply({0, 0}));
  const float now = Time::time;
  Note(head, now);
  if (count_ < 2 || (head - points_[0].at).magnitude() < kStill) return;  // a ball at rest has no tail
  Color c = color;
  float w = width;
  if (follow) {
    c = Color(follow->color.r, follow->color.g, follow->color.b, color.a);
    if (follow->sprite)
      w = follow->sprite->worldSize().x * localToPixels.MaxScale() / ctx.worldToPixels.MaxScale();
  }
  if (c.a <= 0 || w <= 0) return;
  const float oldest = points_[0].t, span = std::max(now - oldest, 1e-6f);
  SpriteMesh::Begin(ctx);
  for (int i = 0; i < count_; ++i) {
    const Point& p = points_[static_cast<size_t>(i)];
    // Across the strip: square to the path here (from the neighbours on either side).
    const Vector2 prev = points_[static_cast<size_t>(std::max(i - 1, 0))].at;
    const Vector2 next = points_[static_cast<size_t>(std::min(i + 1, count_ - 1))].at;
    Vector2 along = next - prev;
    const float len = along.magnitude();
    along = len > 1e-6f ? along / len : Vector2{0, 1};
    const float k = std::clamp((p.t - oldest) / span, 0.f, 1.f);  // 0 at the end, 1 at the head
    const Vector2 n{-along.y * w * 0.5f * k, along.x * w * 0.5f * k};
    Color32 vc = Color(c.r, c.g, c.b, c.a * k * k).ToColor32();
    const Vector2 a = p.at + n, b = p.at - n;
    ctx.vertices.push_back({a.x, a.y, vc, 0, 0});
    ctx.vertices.push_back({b.x, b.y, vc, 0, 0});
    if (i > 0) {
      const int v = 2 * i;
      for (int idx : {v - 2, v - 1, v, v - 1, v + 1, v}) ctx.indices.push_back(idx);
    }
  }
  SpriteMesh::End(ctx, nullptr, ctx.worldToPixels);
}

}  // namespace engine
