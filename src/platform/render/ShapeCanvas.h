#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/ParallelFor.h"
#include "platform/render/DistanceField.h"
#include "platform/render/Image.h"

namespace engine {

// Straight (not premultiplied) colour.
struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};
constexpr Rgba Grey(float v) { return {v, v, v, 1}; }
inline Rgba Mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline constexpr Rgba kWhite = Grey(1);

// A square of pixels that shapes are composited on: straight colour and alpha per pixel, in
// floats until the end. A pixel's coverage is the distance at its centre mapped over one pixel,
// which gives clean anti-aliasing at any size without supersampling.
class ShapeCanvas {
 public:
  explicit ShapeCanvas(int n);
  ~ShapeCanvas();
  ShapeCanvas(const ShapeCanvas&) = delete;
  ShapeCanvas& operator=(const ShapeCanvas&) = delete;

  float Px() const { return 1.f / n_; }
  float Cover(float d) const { return Cover(d, n_); }

  // Adds an opaque layer. Coverage joins by maximum, so a layer that shares an edge with
  // the ones below neither hardens that edge nor leaves a seam of the colour below.
  template <class Sd, class Col>
  void FillWith(Sd sd, Col col) {
    Covered(sd, [&](sdf::V2 p, Rgba& o, float c) {
      const Rgba s = col(p);
      const float a = std::max(o.a, c);
      const Rgba mixed = Mix(o, s, c / a);
      o = {mixed.r, mixed.g, mixed.b, a};
    });
  }
  template <class Sd>
  void Fill(Sd sd, Rgba col) {
    FillWith(sd, [col](sdf::V2) { return col; });
  }
  // Recolours inside what is already drawn; alpha stays.
  template <class Sd>
  void Paint(Sd sd, Rgba col) {
    Covered(sd, [&](sdf::V2, Rgba& o, float c) {
      o = {o.r + (col.r - o.r) * c, o.g + (col.g - o.g) * c, o.b + (col.b - o.b) * c, o.a};
    });
  }
  // Cuts a hole.
  template <class Sd>
  void Erase(Sd sd) {
    Covered(sd, [&](sdf::V2, Rgba& o, float c) { o.a *= 1 - c; });
  }
  // Soft, translucent layers (glows): alpha comes from a function, composited over.
  template <class Al>
  void Glow(Al alpha, Rgba col) {
    Each([&](sdf::V2 p, Rgba& o) {
      const float sa = std::clamp(alpha(p), 0.f, 1.f);
      if (sa <= 0) return;
      const float a = sa + o.a * (1 - sa);
      const auto ch = [&](float s, float d) { return (s * sa + d * o.a * (1 - sa)) / a; };
      o = {ch(col.r, o.r), ch(col.g, o.g), ch(col.b, o.b), a};
    });
  }

  // The pixels as bytes.
  Image Finish() const;

 private:
  // Pixels a part of the work takes at least, so that only large pictures are shared out among
  // threads (a pixel's result never depends on which thread worked it out).
  static constexpr int kPixelsPerPart = 16384;
  static float Cover(float d, int n) { return std::clamp(0.5f - d * n, 0.f, 1.f); }
  int RowsPerPart(int rowHeight) const { return kPixelsPerPart / (n_ * rowHeight) + 1; }

  // Visits the pixels that `sd` covers at all, with their coverage. Distances never change
  // faster than the distance moved, so one sample at a tile's middle tells whether the whole
  // tile is outside (skipped) or inside (coverage 1 without sampling every pixel).
  template <class Sd, class F>
  void Covered(Sd sd, F f) {
    constexpr int kTile = 8;
    const int n = n_;
    const float inv = Px();
    const float reach = (kTile * 0.7072f + 0.5f) * inv;  // half the tile's diagonal + the edge ramp
    Rgba* const px = px_.data();
    // Everything the loops read by value, so that writing a pixel cannot seem to change it.
    ParallelFor((n + kTile - 1) / kTile, RowsPerPart(kTile),
                [n, inv, reach, px, &sd, &f](int first, int last) {
                  for (int ty = first * kTile; ty < last * kTile; ty += kTile)
                    for (int tx = 0; tx < n; tx += kTile) {
                      const int x1 = std::min(tx + kTile, n), y1 = std::min(ty + kTile, n);
                      const float d = sd(sdf::V2{(tx + x1) * 0.5f * inv, (ty + y1) * 0.5f * inv});
                      if (d > reach) continue;
                      const bool inside = d < -reach;
                      for (int y = ty; y < y1; ++y)
                        for (int x = tx; x < x1; ++x) {
                          const sdf::V2 p{(x + 0.5f) * inv, (y + 0.5f) * inv};
                          const float c = inside ? 1.f : Cover(sd(p), n);
                          if (c > 0) f(p, px[static_cast<size_t>(y) * n + x], c);
                        }
                    }
                });
  }

  template <class F>
  void Each(F f) {
    const int n = n_;
    const float inv = Px();
    Rgba* const px = px_.data();
    ParallelFor(n, RowsPerPart(1), [n, inv, px, &f](int first, int last) {
      for (int y = first; y < last; ++y)
        for (int x = 0; x < n; ++x)
          f(sdf::V2{(x + 0.5f) * inv, (y + 0.5f) * inv}, px[static_cast<size_t>(y) * n + x]);
    });
  }

  int n_;
  std::vector<Rgba> px_;
};

// Coverage of the side of line a-b where `inside` lies, softened over one pixel.
inline float HalfPlane(const ShapeCanvas& c, sdf::V2 p, sdf::V2 a, sdf::V2 b, sdf::V2 inside) {
  const sdf::V2 d = b - a;
  const float side = sdf::Cross(d, inside - a) > 0 ? 1.f : -1.f;
  return c.Cover(-side * sdf::Cross(d, p - a) / sdf::Len(d));
}

}  // namespace engine
