/*
 * Collects vertices and indices in the render context and draws them as one batch. A caller runs
 * Begin, then one or more of the shape builders, then End, which converts the vertices to target
 * pixels in place and passes them to the device. The builders append and index relative to the
 * current vertex count, so several can share a batch. Sliced, Tiled and the straight fills are
 * made of Quad calls; radial fills and polylines push their own triangles.
 */
#include "platform/render/SpriteMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ShapeTextures.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {
constexpr int kMaxTiles = 4096;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

void Push(RenderContext& ctx, float x, float y, float u, float v, Color32 c) {
  ctx.vertices.push_back(Vertex{x, y, c, u, v});
}

// The point where a ray from the centre of the square [-1, 1]^2 at `deg` leaves it.
Vector2 SquareEdge(float deg) {
  const float r = deg * Mathf::Deg2Rad;
  const float x = std::cos(r), y = std::sin(r);
  // Dividing by the larger coordinate pushes the point out to the edge: 30 degrees gives (0.866,
  // 0.5), which becomes (1, 0.577).
  const float m = std::max(std::fabs(x), std::fabs(y));
  return {x / m, y / m};
}
}  // namespace

Color32 Multiply(const Color& a, const Color& b) {
  return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a).ToColor32();
}

// A sprite's own texture wins over its shape. The raw pointer does not keep a cached shape texture
// alive, so fetch it just before drawing.
const Texture* SpriteMesh::TextureFor(const RenderContext& ctx, const Sprite& sprite,
                                      float screenPixelsPerSpritePixel) {
  if (!ctx.drawsPixels) return nullptr;
  if (sprite.texture()) return sprite.texture().get();
  if (!sprite.shape()) return nullptr;
  const Vector2 src = sprite.sourceSize();
  // The whole source picture sets the resolution, not the part shown: a 50-pixel part of a
  // 100-pixel shape at scale 2 needs a side of 200, since its uv covers half the texture.
  const float side = std::max(src.x, src.y) * std::max(screenPixelsPerSpritePixel, 0.f);
  return ShapeTextures::Get(*sprite.shape(), side).get();
}

// Sprite v runs up and texture v runs down, so a whole sprite yields v0 = 1 and v1 = 0. Flips swap
// the ends, which the builders accept because they interpolate between them in either direction.
SpriteMesh::UV SpriteMesh::SpriteUV(const Sprite& s, bool flipX, bool flipY) {
  UV uv{s.uvMin.x, 1 - s.uvMin.y, s.uvMax.x, 1 - s.uvMax.y};
  if (flipX) std::swap(uv.u0, uv.u1);
  if (flipY) std::swap(uv.v0, uv.v1);
  return uv;
}

void SpriteMesh::Begin(RenderContext& ctx) {
  ctx.vertices.clear();
  ctx.indices.clear();
}

void SpriteMesh::Quad(RenderContext& ctx, const Rect& r, UV uv, Color32 c) {
  // Empty boxes add nothing; Sliced relies on this for borders of zero and for a middle squeezed
  // to nothing.
  if (r.width() <= 0 || r.height() <= 0) return;
  const int b = static_cast<int>(ctx.vertices.size());
  Push(ctx, r.xMin, r.yMin, uv.u0, uv.v0, c);
  Push(ctx, r.xMax, r.yMin, uv.u1, uv.v0, c);
  Push(ctx, r.xMax, r.yMax, uv.u1, uv.v1, c);
  Push(ctx, r.xMin, r.yMax, uv.u0, uv.v1, c);
  for (int i : {0, 1, 2, 0, 2, 3}) ctx.indices.push_back(b + i);
}

void SpriteMesh::Sliced(RenderContext& ctx, const Rect& r, const SpriteBorder& border,
                        const SpriteBorder& uvBorder, UV uv, Color32 c, bool fillCenter) {
  float L = border.left, R = border.right, B = border.bottom, T = border.top;
  // A box smaller than its borders shrinks them all alike, so a sliced circle stays a pill.
  float k = 1;
  // Borders of 40 + 40 in a box 60 wide give k = 0.75, so they become 30 + 30 and the middle
  // column has no width. The uv borders are not scaled, so the corners still show their full
  // artwork.
  if (L + R > r.width() && L + R > 0) k = std::min(k, r.width() / (L + R));
  if (B + T > r.height() && B + T > 0) k = std::min(k, r.height() / (B + T));
  L *= k;
  R *= k;
  B *= k;
  T *= k;
  const float xs[4] = {r.xMin, r.xMin + L, r.xMax - R, r.xMax};
  const float ys[4] = {r.yMin, r.yMin + B, r.yMax - T, r.yMax};
  const float us[4] = {uv.u0, Lerp(uv.u0, uv.u1, uvBorder.left), Lerp(uv.u0, uv.u1, 1 - uvBorder.right),
                       uv.u1};
  const float vs[4] = {uv.v0, Lerp(uv.v0, uv.v1, uvBorder.bottom), Lerp(uv.v0, uv.v1, 1 - uvBorder.top),
                       uv.v1};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (!fillCenter && x == 1 && y == 1) continue;
      Quad(ctx, {xs[x], ys[y], xs[x + 1], ys[y + 1]}, {us[x], vs[y], us[x + 1], vs[y + 1]}, c);
    }
}

void SpriteMesh::Tiled(RenderContext& ctx, const Rect& r, Vector2 tile, UV uv, Color32 c) {
  if (tile.x <= 0 || tile.y <= 0 || r.width() <= 0 || r.height() <= 0) return;
  // The small allowance keeps rounding noise from adding a sliver: a ratio of 3.00001 still gives
  // 3 tiles, while 2.5 gives 3 with the last one cut.
  const int nx = static_cast<int>(std::ceil(r.width() / tile.x - 1e-4f));
  const int ny = static_cast<int>(std::ceil(r.height() / tile.y - 1e-4f));
  // The product is taken in 64 bits because two large int counts could overflow.
  if (static_cast<long long>(nx) * ny > kMaxTiles) {  // too fine to tile: stretch instead
    Quad(ctx, r, uv, c);
    return;
  }
  for (int iy = 0; iy < ny; ++iy)
    for (int ix = 0; ix < nx; ++ix) {
      const float x0 = r.xMin + ix * tile.x, y0 = r.yMin + iy * tile.y;
      // A cut tile shows the matching share of the picture: half a tile's width ends at the middle
      // of its u range, so the picture is cropped and not squeezed.
      const float x1 = std::min(x0 + tile.x, r.xMax), y1 = std::min(y0 + tile.y, r.yMax);
      Quad(ctx, {x0, y0, x1, y1},
           {uv.u0, uv.v0, Lerp(uv.u0, uv.u1, (x1 - x0) / tile.x), Lerp(uv.v0, uv.v1, (y1 - y0) / tile.y)}, c);
    }
}

void SpriteMesh::Filled(RenderContext& ctx, const Rect& r, UV uv, Color32 c, FillMethod method, int origin,
                        float amount, bool clockwise) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0) return;
  // Straight fills move one edge of the box and the same edge of the uv together, so the picture
  // is uncovered rather than stretched.
  if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
    Rect q = r;
    UV t = uv;
    const bool horizontal = method == FillMethod::Horizontal;
    if (horizontal && origin == 0) {
      q.xMax = Lerp(r.xMin, r.xMax, amount);
      t.u1 = Lerp(uv.u0, uv.u1, amount);
    } else if (horizontal) {
      q.xMin = Lerp(r.xMax, r.xMin, amount);
      t.u0 = Lerp(uv.u1, uv.u0, amount);
    } else if (origin == 0) {
      q.yMax = Lerp(r.yMin, r.yMax, amount);
      t.v1 = Lerp(uv.v0, uv.v1, amount);
    } else {
      q.yMin = Lerp(r.yMax, r.yMin, amount);
      t.v0 = Lerp(uv.v1, uv.v0, amount);
    }
    Quad(ctx, q, t, c);
    return;
  }
  // A full sweep would start and end on the same point, so it is drawn as a plain quad.
  if (amount >= 1) {
    Quad(ctx, r, uv, c);
    return;
  }
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float a0 = kStart[std::clamp(origin, 0, 3)];
  const float sweep = 360.f * amount * (clockwise ? -1.f : 1.f);
  const Vector2 centre = r.center();
  auto put = [&](Vector2 n) {  // n in [-1, 1]^2
    Push(ctx, centre.x + n.x * r.width() * 0.5f, centre.y + n.y * r.height() * 0.5f,
         Lerp(uv.u0, uv.u1, (n.x + 1) * 0.5f), Lerp(uv.v0, uv.v1, (n.y + 1) * 0.5f), c);
  };
  // The radial fill is a fan: the centre is vertex b, and the points on the outline follow in
  // sweep order.
  const int b = static_cast<int>(ctx.vertices.size());
  put({0, 0});
  put(SquareEdge(a0));
  // Corners of the square lie at 45 + 90k degrees; step through the ones the sweep passes.
  const float dir = clockwise ? -1.f : 1.f;
  // Finds the first corner strictly past the start. From -90, (a0 - 45) / 90 is -1.5, so
  // counter-clockwise gives -45 and clockwise gives -135. The small offset skips a corner that
  // coincides with the start.
  float next = clockwise ? std::floor((a0 - 45.f) / 90.f - 1e-4f) * 90.f + 45.f
                         : std::ceil((a0 - 45.f) / 90.f + 1e-4f) * 90.f + 45.f;
  int count = 1;
  // Half a counter-clockwise fill from -90 sweeps 180 degrees: it passes the corners at -45 and 45
  // and stops before 135. With both end points that makes count 4 and three triangles.
  while ((next - a0) * dir < std::fabs(sweep)) {
    put(SquareEdge(next));
    ++count;
    next += 90.f * dir;
  }
  put(SquareEdge(a0 + sweep));
  ++count;
  for (int i = 1; i < count; ++i) {
    ctx.indices.push_back(b);
    ctx.indices.push_back(b + i);
    ctx.indices.push_back(b + i + 1);
  }
}

// The vertices are overwritten with pixel positions, so a second End without a new Begin would
// transform them twice.
void SpriteMesh::End(RenderContext& ctx, const Texture* texture, const Affine2D& toPixels, bool snap) {
  if (ctx.indices.empty()) return;
  for (Vertex& v : ctx.vertices) {
    Vector2 p = toPixels.Apply({v.x, v.y});
    v.x = p.x;
    v.y = p.y;
  }
  if (snap && std::fabs(toPixels.b) < 1e-6f && std::fabs(toPixels.c) < 1e-6f) {
    // The whole mesh shifts by the first vertex's rounding error, which keeps the spacing between
    // vertices unchanged; rounding each one would distort it.
    const float dx = std::round(ctx.vertices[0].x) - ctx.vertices[0].x;
    const float dy = std::round(ctx.vertices[0].y) - ctx.vertices[0].y;
    for (Vertex& v : ctx.vertices) {
      v.x += dx;
      v.y += dy;
    }
  }
  ctx.device->DrawTriangles(texture, ctx.vertices, ctx.indices);
}

// Appends to the current batch, so Begin and End remain the caller's job. Each segment gets its
// own eight vertices, while width and colour follow the distance covered along the whole line.
void SpriteMesh::Polyline(RenderContext& ctx, const Vector2* pts, int count, float startWidth, float endWidth,
                          Color32 startColor, Color32 endColor) {
  if (count < 2) return;
  float total = 0;
  for (int i = 1; i < count; ++i) total += (pts[i] - pts[i - 1]).magnitude();
  if (total <= 0) return;
  auto colorAt = [&](float t) {
    auto l = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    return Color32{l(startColor.r, endColor.r), l(startColor.g, endColor.g), l(startColor.b, endColor.b),
                   l(startColor.a, endColor.a)};
  };
  float run = 0;
  for (int i = 1; i < count; ++i) {
    const Vector2 p0 = pts[i - 1], p1 = pts[i];
    const float len = (p1 - p0).magnitude();
    // Tiny segments have no reliable direction, and dividing by a length of zero would spoil the
    // normal.
    if (len <= 1e-4f) continue;
    const Vector2 n = Vector2{-(p1.y - p0.y), p1.x - p0.x} / len;
    const float t0 = run / total, t1 = (run + len) / total;
    run += len;
    const int b = static_cast<int>(ctx.vertices.size());
    for (auto [p, t] : {std::pair{p0, t0}, std::pair{p1, t1}}) {
      const float w = Lerp(startWidth, endWidth, t);
      Color32 c = colorAt(t);
      if (w < 1) c.a = static_cast<uint8_t>(c.a * std::max(w, 0.f));  // hairlines fade instead of vanishing
      Color32 edge = c;
      edge.a = 0;
      // The fade straddles the nominal edge: width 4 is solid to 1.5 from the centre line and
      // transparent at 2.5. Below width 1 the solid core collapses to the centre line and the
      // outer reach stays at 1.
      const float inner = std::max(w * 0.5f - 0.5f, 0.f), outer = std::max(w * 0.5f, 0.5f) + 0.5f;
      const Vector2 pts4[4] = {p + n * outer, p + n * inner, p - n * inner, p - n * outer};
      for (int k = 0; k < 4; ++k) Push(ctx, pts4[k].x, pts4[k].y, 0, 0, (k == 0 || k == 3) ? edge : c);
    }
    // Columns 0..3 at the start (b + k) and at the end (b + 4 + k).
    for (int k = 0; k < 3; ++k) {
      // Two triangles for each of the three bands: soft edge, core, soft edge.
      for (int i2 : {b + k, b + k + 1, b + 4 + k + 1, b + k, b + 4 + k + 1, b + 4 + k})
        ctx.indices.push_back(i2);
    }
  }
}

}  // namespace engine
