#include "render/TriangleFill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kFar = 1 << 20;  // pixels: a corner farther off than this draws nothing
constexpr int64_t kOne = 1 << 16;
constexpr int64_t kTop = int64_t{255} << 16 | 0xffff;

// Straight-alpha "over" of 0x00RRGGBB at alpha `a` onto `d`, two channels a multiply: red with
// blue, green with the target's alpha (whose source is 255). x / 255 is (y + (y >> 8)) >> 8
// with y = x + 128, exact over the range used here, so alpha 0 and 255 need no branch (which
// the fading tails of strips would mispredict).
[[gnu::always_inline]] inline void Blend(uint32_t& d, uint32_t rgb, uint32_t a) {
  const uint32_t inv = 255 - a;
  uint32_t rb = (rgb & 0xff00ffu) * a + (d & 0xff00ffu) * inv + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
  uint32_t ga = (0xff0000u | (rgb >> 8 & 0xffu)) * a + (d >> 8 & 0xff00ffu) * inv + 0x800080u;
  ga = ((ga + ((ga >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
  d = ga << 8 | rb;
}

// The first row whose centre lies at or below y.
int RowAt(double y) { return static_cast<int>(std::ceil(y - 0.5)); }

// Where an edge crosses each row's centre, in 16.16 fixed point, stepped a row at a time. It is
// worked out from the edge's upper end whichever triangle asks, and stepped exactly, so two
// triangles sharing an edge see the same crossing: one takes the pixels left of it, the other
// those from it on, and a strip is blended once everywhere.
struct EdgeWalk {
  int64_t x, step;
  EdgeWalk(const Vertex& p0, const Vertex& q0, int row) {
    const bool first = p0.y < q0.y || (p0.y == q0.y && p0.x < q0.x);
    const Vertex& p = first ? p0 : q0;
    const Vertex& q = first ? q0 : p0;
    const double dy = static_cast<double>(q.y) - p.y, dx = static_cast<double>(q.x) - p.x;
    const int r0 = RowAt(p.y);
    if (std::fabs(dx) < kFar * dy) {
      const double dxdy = dx / dy;
      step = std::llround(dxdy * kOne);
      x = std::llround((p.x + (r0 + 0.5 - p.y) * dxdy) * kOne) + (row - r0) * step;
      return;
    }
    // Flatter still (only a corner far off the target makes one): it spans a row or two, and its
    // crossing is taken once, held between its ends.
    const double at =
        std::clamp(p.x + (row + 0.5 - p.y) / dy * dx, std::min(p.x, q.x) * 1.0, std::max(p.x, q.x) * 1.0);
    step = 0;
    x = std::llround(at * kOne);
  }
  // The first pixel whose centre is at or right of the crossing.
  int Pixel() const { return static_cast<int>((x + kOne / 2 - 1) >> 16); }
};

void FillOne(const PixelTarget& t, const Vertex& a, const Vertex& b, const Vertex& c) {
  for (const Vertex* v : {&a, &b, &c})
    if (!(std::fabs(v->x) < kFar && std::fabs(v->y) < kFar)) return;  // not a number, or far off
  const double area2 = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                       (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y);
  if (area2 == 0) return;
  // Corners top to bottom; the long edge runs from the top one to the bottom one.
  const Vertex* v[3] = {&a, &b, &c};
  std::sort(v, v + 3, [](const Vertex* l, const Vertex* r) { return l->y < r->y; });
  const Vertex &top = *v[0], &mid = *v[1], &bottom = *v[2];
  const bool longOnLeft = (mid.x - top.x) * (static_cast<double>(bottom.y) - top.y) -
                              (static_cast<double>(bottom.x) - top.x) * (mid.y - top.y) >
                          0;
  const int clipBottom = t.clip.y + t.clip.h;
  const int rowTop = std::max(RowAt(top.y), t.clip.y), rowMid = RowAt(mid.y);
  const int rowEnd = std::min(RowAt(bottom.y), clipBottom);
  if (rowTop >= rowEnd) return;

  // Each channel a plane over the pixel centres in 16.16 fixed point, rounded:
  // value(x, y) = at + dx x + dy y. Strips that fade keep one colour and step only the alpha.
  const bool sameRgb = a.color.r == b.color.r && a.color.r == c.color.r && a.color.g == b.color.g &&
                       a.color.g == c.color.g && a.color.b == b.color.b && a.color.b == c.color.b;
  const bool uniform = sameRgb && a.color.a == b.color.a && a.color.a == c.color.a;
  struct Channel {
    int64_t at, dx, dy;
  } ch[4];
  const int first = sameRgb ? 3 : 0;  // alpha is channel 3
  {
    const double e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - a.x, e2y = c.y - a.y;
    const auto get = [](const Vertex& p, int k) {
      return static_cast<double>(k == 0 ? p.color.r : k == 1 ? p.color.g : k == 2 ? p.color.b : p.color.a);
    };
    for (int k = first; k < 4; ++k) {
      const double fa = get(a, k), db = get(b, k) - fa, dc = get(c, k) - fa;
      const double dx = (db * e2y - dc * e1y) / area2, dy = (dc * e1x - db * e2x) / area2;
      const double at = fa + dx * (0.5 - a.x) + dy * (0.5 - a.y);
      ch[k] = {std::llround(at * kOne + kOne / 2), std::llround(dx * kOne), std::llround(dy * kOne)};
    }
  }
  const uint32_t rgb = uint32_t{a.color.r} << 16 | uint32_t{a.color.g} << 8 | a.color.b;
  const int clipLeft = t.clip.x, clipRight = t.clip.x + t.clip.w - 1;

  const auto span = [&](int y, int lo, int hi) {
    lo = std::max(lo, clipLeft);
    hi = std::min(hi, clipRight);
    if (lo > hi) return;
    uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(t.pixels) +
                                                static_cast<ptrdiff_t>(y) * t.pitch);
    if (uniform) {
      for (int x = lo; x <= hi; ++x) Blend(row[x], rgb, a.color.a);
      return;
    }
    // The span's ends are held inside 0..255: a centre on an edge may land a hair outside.
    const int n = hi - lo;
    int32_t val[4] = {}, dv[4] = {};
    for (int k = first; k < 4; ++k) {
      int64_t start = ch[k].at + ch[k].dy * y + ch[k].dx * lo, step = ch[k].dx;
      const int64_t end = start + step * n;
      if (start < 0 || start > kTop || end < 0 || end > kTop) {
        start = std::clamp<int64_t>(start, 0, kTop);
        step = n > 0 ? (std::clamp<int64_t>(end, 0, kTop) - start) / n : 0;
      }
      val[k] = static_cast<int32_t>(start);
      dv[k] = static_cast<int32_t>(step);
    }
    if (sameRgb) {
      for (int x = lo; x <= hi; ++x, val[3] += dv[3]) Blend(row[x], rgb, static_cast<uint32_t>(val[3] >> 16));
      return;
    }
    for (int x = lo; x <= hi; ++x) {
      const uint32_t mixed = static_cast<uint32_t>(val[0] >> 16) << 16 |
                             static_cast<uint32_t>(val[1] >> 16) << 8 | static_cast<uint32_t>(val[2] >> 16);
      Blend(row[x], mixed, static_cast<uint32_t>(val[3] >> 16));
      for (int k = 0; k < 4; ++k) val[k] += dv[k];
    }
  };

  EdgeWalk longEdge(top, bottom, rowTop);
  // The upper half (top to mid), then the lower (mid to bottom); a flat top or bottom has none.
  for (int half = 0; half < 2; ++half) {
    const int from = half == 0 ? rowTop : std::max(rowMid, rowTop);
    const int to = half == 0 ? std::min(rowMid, rowEnd) : rowEnd;
    if (from >= to) continue;
    EdgeWalk shortEdge = half == 0 ? EdgeWalk(top, mid, from) : EdgeWalk(mid, bottom, from);
    EdgeWalk& left = longOnLeft ? longEdge : shortEdge;
    EdgeWalk& right = longOnLeft ? shortEdge : longEdge;
    for (int y = from; y < to; ++y) {
      span(y, left.Pixel(), right.Pixel() - 1);
      left.x += left.step;
      right.x += right.step;
    }
  }
}
}  // namespace

void TriangleFill::Fill(const PixelTarget& target, std::span<const Vertex> vertices,
                        std::span<const int> indices) {
  if (!target.pixels || target.clip.w <= 0 || target.clip.h <= 0) return;
  const int n = static_cast<int>(vertices.size());
  for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
    const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
    if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
    FillOne(target, vertices[static_cast<size_t>(ia)], vertices[static_cast<size_t>(ib)],
            vertices[static_cast<size_t>(ic)]);
  }
}

}  // namespace engine
