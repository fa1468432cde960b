#include "platform/render/ShapeArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Log.h"

// Every shape is a signed distance field in unit coordinates (the canvas is [0,1]^2, x to
// the right, y down; angles in degrees, clockwise on screen from +x). A pixel's coverage is
// the distance at its centre mapped over one pixel, which gives clean anti-aliasing at any
// size without supersampling.

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kStroke = 0.045f;  // half of the icons' line width (0.09 of the side)
constexpr float kBlockCorner = 0.12f;
constexpr float kPanelCorner = 0.2f;
constexpr float kButtonCorner = 0.22f;
constexpr float kButtonLip = 0.08f;
constexpr float kFrameLine = 0.06f;
constexpr float kPillCorner = 0.4f;

struct V2 {
  float x = 0, y = 0;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float Cross(V2 a, V2 b) { return a.x * b.y - a.y * b.x; }
float Len(V2 a) { return std::sqrt(Dot(a, a)); }
V2 Dir(float deg) { return {std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)}; }
// Rotates p about c by deg, clockwise on screen.
V2 Turn(V2 p, V2 c, float deg) {
  const V2 d = Dir(deg), q = p - c;
  return {c.x + q.x * d.x - q.y * d.y, c.y + q.x * d.y + q.y * d.x};
}
V2 MirrorX(V2 p) { return {1 - p.x, p.y}; }
V2 Transpose(V2 p) { return {p.y, p.x}; }
const V2 kCentre{0.5f, 0.5f};

// --- Distance functions (negative inside) -----------------------------------------------

float SdCircle(V2 p, V2 c, float r) { return Len(p - c) - r; }

float SdRing(V2 p, V2 c, float r, float halfWidth) { return std::fabs(Len(p - c) - r) - halfWidth; }

// Rectangle from lo to hi with corners rounded by r.
float SdRect(V2 p, V2 lo, V2 hi, float r) {
  const V2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  const float qx = std::fabs(p.x - c.x) - h.x + r, qy = std::fabs(p.y - c.y) - h.y + r;
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

float SdSegment(V2 p, V2 a, V2 b, float halfWidth) {
  const V2 pa = p - a, ba = b - a;
  const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.f, 1.f);
  return Len(pa - ba * h) - halfWidth;
}

float SdPolyline(V2 p, std::initializer_list<V2> pts, float halfWidth) {
  float d = 1e9f;
  for (auto it = pts.begin(); it + 1 != pts.end(); ++it)
    d = std::min(d, SdSegment(p, it[0], it[1], halfWidth));
  return d;
}

// Arc of radius r about c from angle a0 to a1 (a0 < a1), with round caps.
float SdArc(V2 p, V2 c, float r, float halfWidth, float a0, float a1) {
  const V2 q = p - c;
  float a = std::atan2(q.y, q.x) * 180 / kPi;
  const float t = std::fmod(a - a0 + 720.f, 360.f);
  if (t <= a1 - a0) return std::fabs(Len(q) - r) - halfWidth;
  const V2 e0 = c + Dir(a0) * r, e1 = c + Dir(a1) * r;
  return std::min(Len(p - e0), Len(p - e1)) - halfWidth;
}

// Exact distance to any simple polygon.
float SdPolygon(V2 p, const std::vector<V2>& v) {
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const V2 e = v[j] - v[i], w = p - v[i];
    const V2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
    d = std::min(d, Dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// A convex polygon whose corners are rounded by r while its edges stay where they were: the
// polygon is moved in by r, and the distance grows back by r.
class RoundPoly {
 public:
  RoundPoly(std::vector<V2> pts, float r) : r_(r) {
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) area += Cross(pts[i], pts[(i + 1) % pts.size()]);
    const float side = area > 0 ? 1.f : -1.f;
    const size_t n = pts.size();
    std::vector<V2> base(n), dir(n);
    for (size_t i = 0; i < n; ++i) {
      const V2 e = pts[(i + 1) % n] - pts[i];
      const V2 d = e * (1 / Len(e));
      dir[i] = d;
      base[i] = pts[i] + V2{-d.y, d.x} * (side * r);
    }
    for (size_t i = 0; i < n; ++i) {
      const size_t k = (i + n - 1) % n;  // the edge arriving at corner i
      const float t = Cross(base[i] - base[k], dir[i]) / Cross(dir[k], dir[i]);
      inner_.push_back(base[k] + dir[k] * t);
    }
  }
  float operator()(V2 p) const { return SdPolygon(p, inner_) - r_; }

 private:
  std::vector<V2> inner_;
  float r_;
};

// Round-ended capsule whose radius goes from ra at a to rb at b.
float SdTaper(V2 p, V2 a, V2 b, float ra, float rb) {
  p = p - a;
  const V2 pb = b - a;
  const float h = Dot(pb, pb);
  V2 q{Dot(p, V2{pb.y, -pb.x}) / h, Dot(p, pb) / h};
  q.x = std::fabs(q.x);
  const float bdiff = ra - rb;
  const V2 c{std::sqrt(h - bdiff * bdiff), bdiff};
  const float k = Cross(c, q), m = Dot(c, q), n = Dot(q, q);
  if (k < 0) return std::sqrt(h * n) - ra;
  if (k > c.x) return std::sqrt(h * (n + 1 - 2 * q.y)) - rb;
  return m - ra;
}

std::vector<V2> StarPoints(V2 c, int points, float outer, float inner, float startDeg) {
  std::vector<V2> v;
  for (int i = 0; i < points * 2; ++i)
    v.push_back(c + Dir(startDeg + i * 180.f / points) * (i % 2 ? inner : outer));
  return v;
}

// --- The canvas -----------------------------------------------------------------------

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};
Rgba Grey(float v) { return {v, v, v, 1}; }
Rgba Mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
const Rgba kWhite = Grey(1);

// Straight colour and alpha per pixel, in floats until the end.
class Canvas {
 public:
  explicit Canvas(int n) : n_(n), px_(static_cast<size_t>(n) * n, Rgba{1, 1, 1, 0}) {}

  float Px() const { return 1.f / n_; }
  float Cover(float d) const { return std::clamp(0.5f - d * n_, 0.f, 1.f); }

  // Adds an opaque layer. Coverage joins by maximum, so a layer that shares an edge with
  // the ones below neither hardens that edge nor leaves a seam of the colour below.
  template <class Sd, class Col>
  void FillWith(Sd sd, Col col) {
    Covered(sd, [&](V2 p, Rgba& o, float c) {
      const Rgba s = col(p);
      const float a = std::max(o.a, c);
      const Rgba mixed = Mix(o, s, c / a);
      o = {mixed.r, mixed.g, mixed.b, a};
    });
  }
  template <class Sd>
  void Fill(Sd sd, Rgba col) {
    FillWith(sd, [col](V2) { return col; });
  }
  // Recolours inside what is already drawn; alpha stays.
  template <class Sd>
  void Paint(Sd sd, Rgba col) {
    Covered(sd, [&](V2, Rgba& o, float c) {
      o = {o.r + (col.r - o.r) * c, o.g + (col.g - o.g) * c, o.b + (col.b - o.b) * c, o.a};
    });
  }
  // Cuts a hole.
  template <class Sd>
  void Erase(Sd sd) {
    Covered(sd, [&](V2, Rgba& o, float c) { o.a *= 1 - c; });
  }
  // Soft, translucent layers (glows): alpha comes from a function, composited over.
  template <class Al>
  void Glow(Al alpha, Rgba col) {
    Each([&](V2 p, Rgba& o) {
      const float sa = std::clamp(alpha(p), 0.f, 1.f);
      if (sa <= 0) return;
      const float a = sa + o.a * (1 - sa);
      const auto ch = [&](float s, float d) { return (s * sa + d * o.a * (1 - sa)) / a; };
      o = {ch(col.r, o.r), ch(col.g, o.g), ch(col.b, o.b), a};
    });
  }

  Image Finish() const {
    Image img;
    img.width = img.height = n_;
    img.rgba.resize(px_.size() * 4);
    const auto byte = [](float v) {
      return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    for (size_t i = 0; i < px_.size(); ++i) {
      uint8_t* o = &img.rgba[i * 4];
      o[0] = byte(px_[i].r);
      o[1] = byte(px_[i].g);
      o[2] = byte(px_[i].b);
      o[3] = byte(px_[i].a);
    }
    // Fully transparent pixels take the colour of their visible neighbours, so bilinear
    // filtering never pulls a foreign colour into the edge.
    std::vector<uint8_t> src = img.rgba;
    for (int y = 0; y < n_; ++y)
      for (int x = 0; x < n_; ++x) {
        uint8_t* o = &img.rgba[(static_cast<size_t>(y) * n_ + x) * 4];
        if (o[3] != 0) continue;
        float sum[3] = {0, 0, 0}, weight = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= n_ || ny >= n_) continue;
            const uint8_t* q = &src[(static_cast<size_t>(ny) * n_ + nx) * 4];
            for (int k = 0; k < 3; ++k) sum[k] += q[k] * float(q[3]);
            weight += q[3];
          }
        for (int k = 0; k < 3; ++k)
          o[k] = weight > 0 ? static_cast<uint8_t>(std::lround(sum[k] / weight)) : 255;
      }
    return img;
  }

 private:
  // Visits the pixels that `sd` covers at all, with their coverage. Distances never change
  // faster than the distance moved, so one sample at a tile's middle tells whether the whole
  // tile is outside (skipped) or inside (coverage 1 without sampling every pixel).
  template <class Sd, class F>
  void Covered(Sd sd, F f) {
    constexpr int kTile = 8;
    const float inv = Px();
    const float reach = (kTile * 0.7072f + 0.5f) * inv;  // half the tile's diagonal + the edge ramp
    for (int ty = 0; ty < n_; ty += kTile)
      for (int tx = 0; tx < n_; tx += kTile) {
        const int x1 = std::min(tx + kTile, n_), y1 = std::min(ty + kTile, n_);
        const float d = sd(V2{(tx + x1) * 0.5f * inv, (ty + y1) * 0.5f * inv});
        if (d > reach) continue;
        const bool inside = d < -reach;
        for (int y = ty; y < y1; ++y)
          for (int x = tx; x < x1; ++x) {
            const V2 p{(x + 0.5f) * inv, (y + 0.5f) * inv};
            const float c = inside ? 1.f : Cover(sd(p));
            if (c > 0) f(p, px_[static_cast<size_t>(y) * n_ + x], c);
          }
      }
  }

  template <class F>
  void Each(F f) {
    const float inv = Px();
    for (int y = 0; y < n_; ++y)
      for (int x = 0; x < n_; ++x)
        f(V2{(x + 0.5f) * inv, (y + 0.5f) * inv}, px_[static_cast<size_t>(y) * n_ + x]);
  }

  int n_;
  std::vector<Rgba> px_;
};

// Coverage of the side of line a-b where `inside` lies, softened over one pixel.
float HalfPlane(const Canvas& c, V2 p, V2 a, V2 b, V2 inside) {
  const V2 d = b - a;
  const float side = Cross(d, inside - a) > 0 ? 1.f : -1.f;
  return c.Cover(-side * Cross(d, p - a) / Len(d));
}

// --- Shapes ---------------------------------------------------------------------------

// A block face: a darker lip along the bottom, a lit lip along the top, following the
// outline (the shape moved up and down shows where each lip is).
template <class Sd>
void Block(Canvas& c, Sd sd) {
  constexpr float kTop = 0.05f, kBottom = 0.06f;
  c.Fill(sd, Grey(0.8f));
  c.Fill([&](V2 p) { return std::max(sd(p), sd(p + V2{0, kBottom})); }, kWhite);
  c.Fill([&](V2 p) { return std::max(sd(p + V2{0, kBottom}), sd(p - V2{0, kTop})); }, Grey(0.92f));
}

void DrawTriangle(Canvas& c, V2 rightAngle) {
  const float m = c.Px();
  const float x0 = rightAngle.x < 0.5f ? m : 1 - m, y0 = rightAngle.y < 0.5f ? m : 1 - m;
  const RoundPoly tri({{x0, y0}, {1 - x0, y0}, {x0, 1 - y0}}, kBlockCorner);
  Block(c, tri);
}

// A disc lit from above: the bottom crescent is a shade darker.
void ShadedDisc(Canvas& c, V2 centre, float r) {
  const auto disc = [=](V2 p) { return SdCircle(p, centre, r); };
  c.Fill(disc, Grey(0.86f));
  c.Fill([&](V2 p) { return std::max(disc(p), disc(p + V2{0, r * 0.12f})); }, kWhite);
}

// Double-headed arrow along x, centred on the canvas.
class DoubleArrow {
 public:
  DoubleArrow(float halfLength, float halfWidth, float headLength, float headHalfWidth)
      : shaft_(halfLength - headLength * 0.5f),
        halfWidth_(halfWidth),
        right_({{0.5f + halfLength, 0.5f},
                {0.5f + halfLength - headLength, 0.5f + headHalfWidth},
                {0.5f + halfLength - headLength, 0.5f - headHalfWidth}},
               headHalfWidth * 0.18f) {}
  float operator()(V2 p) const {
    const float shaft = SdSegment(p, {0.5f - shaft_, 0.5f}, {0.5f + shaft_, 0.5f}, halfWidth_);
    return std::min({shaft, right_(p), right_(MirrorX(p))});
  }

 private:
  float shaft_, halfWidth_;
  RoundPoly right_;
};

float SdBadgeRing(V2 p) { return SdRing(p, kCentre, 0.425f, 0.05f); }

void DrawLaserItem(Canvas& c, bool horizontal, bool vertical) {
  const DoubleArrow arrow(0.27f, 0.045f, 0.14f, 0.12f);
  c.Fill(SdBadgeRing, kWhite);
  if (horizontal) c.Fill(arrow, kWhite);
  if (vertical) c.Fill([&](V2 p) { return arrow(Transpose(p)); }, kWhite);
}

void DrawSpinner(Canvas& c) {
  const auto blades = [](V2 p) {
    float d = 1e9f;
    for (float a : {300.f, 120.f}) {
      const V2 u = Dir(a);
      d = std::min(d, SdTaper(p, kCentre + u * 0.08f, kCentre + u * 0.32f, 0.09f, 0.15f));
    }
    return d;
  };
  c.Fill([&](V2 p) { return std::min(blades(p), SdCircle(p, kCentre, 0.16f)); }, kWhite);
  c.Paint([](V2 p) { return SdCircle(p, kCentre, 0.095f); }, Grey(0.78f));
  c.Erase([](V2 p) { return SdCircle(p, kCentre, 0.04f); });
}

float BeamAlpha(const Canvas& c, float dy) {
  dy = std::fabs(dy);
  const float core = c.Cover(dy - 0.06f);
  const float t = std::min(dy / 0.5f, 1.f);
  const float glow = 0.8f * std::pow(1 - t, 2.5f);
  return std::max(core, glow);
}

void DrawStar(Canvas& c, Rgba light, Rgba dark) {
  constexpr float kOuter = 0.435f, kRound = 0.035f;
  const V2 centre{0.5f, 0.5f + 0.0955f * kOuter};
  const std::vector<V2> pts = StarPoints(centre, 5, kOuter, kOuter * 0.5f, 270);
  // Each arm is split along its axis: one half lit, the other in shade.
  const auto facet = [&](V2 p) {
    const V2 q = p - centre;
    const float rel = std::fmod(std::atan2(q.y, q.x) * 180 / kPi - 270 + 720, 360.f);
    const int sector = static_cast<int>(rel / 36) % 10;
    const float t = rel - sector * 36.f;
    const float edge = Len(q) * std::sin(std::min(t, 36 - t) * kPi / 180);
    const Rgba own = sector % 2 ? light : dark, other = sector % 2 ? dark : light;
    return Mix(other, own, std::clamp(0.5f + edge / c.Px(), 0.f, 1.f));
  };
  c.FillWith([&](V2 p) { return SdPolygon(p, pts) - kRound; }, facet);
}

void DrawDiamond(Canvas& c) {
  const float top = 0.15f, girdle = 0.36f, bottom = 0.86f;
  const V2 g0{0.07f, girdle}, g1{0.33f, girdle}, g2{0.67f, girdle}, g3{0.93f, girdle};
  const V2 t0{0.3f, top}, t1{0.7f, top}, tip{0.5f, bottom};
  const RoundPoly gem({t0, t1, g3, tip, g0}, 0.025f);
  const Rgba crownL{0.55f, 0.9f, 1, 1}, crownM{0.78f, 0.97f, 1, 1}, crownR{0.36f, 0.8f, 0.98f, 1};
  const Rgba pavL{0.18f, 0.66f, 0.95f, 1}, pavM{0.3f, 0.8f, 1, 1}, pavR{0.1f, 0.45f, 0.86f, 1};
  const auto facet = [&](V2 p) {
    const Rgba crown =
        Mix(Mix(crownL, crownM, HalfPlane(c, p, t0, g1, t1)), crownR, HalfPlane(c, p, t1, g2, g3));
    const Rgba pav = Mix(Mix(pavL, pavM, HalfPlane(c, p, g1, tip, g2)), pavR, HalfPlane(c, p, g2, tip, g3));
    return Mix(pav, crown, HalfPlane(c, p, g0, g3, t0));
  };
  c.FillWith(gem, facet);
  // A small glint on the lit crown facet.
  const std::vector<V2> glint = StarPoints({0.36f, 0.25f}, 4, 0.07f, 0.018f, 270);
  c.Paint([&](V2 p) { return SdPolygon(p, glint); }, kWhite);
}

void DrawLock(Canvas& c) {
  c.Fill(
      [](V2 p) {
        const float arc = SdArc(p, {0.5f, 0.4f}, 0.17f, 0.06f, 180, 360);
        const float legs = std::min(SdSegment(p, {0.33f, 0.4f}, {0.33f, 0.5f}, 0.06f),
                                    SdSegment(p, {0.67f, 0.4f}, {0.67f, 0.5f}, 0.06f));
        return std::min(arc, legs);
      },
      Grey(0.72f));
  c.Fill([](V2 p) { return SdRect(p, {0.2f, 0.43f}, {0.8f, 0.85f}, 0.09f); }, kWhite);
  const RoundPoly slot({{0.47f, 0.6f}, {0.53f, 0.6f}, {0.55f, 0.75f}, {0.45f, 0.75f}}, 0.015f);
  c.Paint([&](V2 p) { return std::min(SdCircle(p, {0.5f, 0.6f}, 0.065f), slot(p)); }, Grey(0.42f));
}

void DrawRibbon(Canvas& c) {
  const std::vector<V2> tail{{0.02f, 0.41f}, {0.25f, 0.41f}, {0.25f, 0.7f}, {0.02f, 0.7f}, {0.1f, 0.555f}};
  const std::vector<V2> fold{{0.14f, 0.58f}, {0.25f, 0.58f}, {0.25f, 0.7f}};
  const auto both = [](auto sd) { return [sd](V2 p) { return std::min(sd(p), sd(MirrorX(p))); }; };
  c.Fill(both([&](V2 p) { return SdPolygon(p, tail) - 0.01f; }), Grey(0.74f));
  c.Fill(both([&](V2 p) { return SdPolygon(p, fold); }), Grey(0.5f));
  c.Fill([](V2 p) { return SdRect(p, {0.14f, 0.3f}, {0.86f, 0.58f}, 0.015f); }, kWhite);
}

void DrawGear(Canvas& c) {
  constexpr int kTeeth = 8;
  const auto gear = [](V2 p) {
    const V2 q = p - kCentre;
    const float sector = 360.f / kTeeth;
    float a = std::atan2(q.y, q.x) * 180 / kPi;
    a = std::fmod(a + sector * 0.5f + 720, sector) - sector * 0.5f;
    const V2 local = Dir(a) * Len(q);
    const float tooth = SdRect(local, {0.2f, -0.068f}, {0.395f, 0.068f}, 0.03f);
    return std::min(tooth, SdCircle(p, kCentre, 0.28f));
  };
  c.Fill(gear, kWhite);
  c.Erase([](V2 p) { return SdCircle(p, kCentre, 0.1f); });
}

void DrawSpeaker(Canvas& c) {
  const RoundPoly cone({{0.26f, 0.38f}, {0.49f, 0.19f}, {0.49f, 0.81f}, {0.26f, 0.62f}}, 0.03f);
  c.Fill([&](V2 p) { return std::min(SdRect(p, {0.13f, 0.38f}, {0.32f, 0.62f}, 0.035f), cone(p)); }, kWhite);
}

void DrawHome(Canvas& c) {
  const auto roof = [](V2 p, float hw) {
    return SdPolyline(p, {{0.13f, 0.48f}, {0.5f, 0.15f}, {0.87f, 0.48f}}, hw);
  };
  const RoundPoly house({{0.25f, 0.45f}, {0.5f, 0.24f}, {0.75f, 0.45f}, {0.75f, 0.85f}, {0.25f, 0.85f}},
                        0.04f);
  c.Fill(house, kWhite);
  c.Erase([&](V2 p) { return roof(p, 0.055f + 0.04f); });
  c.Fill([&](V2 p) { return roof(p, 0.055f); }, kWhite);
  c.Erase([](V2 p) { return SdRect(p, {0.43f, 0.6f}, {0.57f, 0.95f}, 0.04f); });
}

void DrawRetry(Canvas& c) {
  const V2 centre{0.5f, 0.53f};
  const float r = 0.27f, a0 = 335, a1 = 335 + 285;
  const V2 end = centre + Dir(a1) * r, tangent = Dir(a1 + 90), radial = Dir(a1);
  const RoundPoly head(
      {end + tangent * 0.14f, end - tangent * 0.03f + radial * 0.13f, end - tangent * 0.03f - radial * 0.13f},
      0.02f);
  c.Fill([&](V2 p) { return std::min(SdArc(p, centre, r, 0.05f, a0, a1 - 10), head(p)); }, kWhite);
}

void DrawArrow(Canvas& c, bool left) {
  const auto arrow = [](V2 p) {
    return std::min(SdSegment(p, {0.2f, 0.5f}, {0.74f, 0.5f}, 0.05f),
                    SdPolyline(p, {{0.52f, 0.27f}, {0.77f, 0.5f}, {0.52f, 0.73f}}, 0.05f));
  };
  c.Fill([&](V2 p) { return arrow(left ? MirrorX(p) : p); }, kWhite);
}

void DrawCart(Canvas& c) {
  const RoundPoly basket({{0.22f, 0.3f}, {0.87f, 0.3f}, {0.79f, 0.56f}, {0.285f, 0.56f}}, 0.03f);
  c.Fill(
      [&](V2 p) {
        const float handle =
            SdPolyline(p, {{0.1f, 0.2f}, {0.2f, 0.2f}, {0.3f, 0.64f}, {0.8f, 0.64f}}, kStroke);
        const float wheels =
            std::min(SdCircle(p, {0.36f, 0.79f}, 0.065f), SdCircle(p, {0.72f, 0.79f}, 0.065f));
        return std::min({basket(p), handle, wheels});
      },
      kWhite);
}

void DrawVideo(Canvas& c) {
  const RoundPoly lens({{0.6f, 0.44f}, {0.88f, 0.3f}, {0.88f, 0.7f}, {0.6f, 0.56f}}, 0.03f);
  const RoundPoly play({{0.31f, 0.39f}, {0.31f, 0.61f}, {0.49f, 0.5f}}, 0.02f);
  c.Fill([&](V2 p) { return std::min(SdRect(p, {0.12f, 0.28f}, {0.65f, 0.72f}, 0.08f), lens(p)); }, kWhite);
  c.Erase(play);
}

void DrawHelp(Canvas& c) {
  const float hw = 0.055f;
  const V2 hook = V2{0.5f, 0.36f} + Dir(405) * 0.16f;
  c.Fill(
      [&](V2 p) {
        return std::min({SdArc(p, {0.5f, 0.36f}, 0.16f, hw, 180, 405),
                         SdPolyline(p, {hook, {0.5f, 0.56f}, {0.5f, 0.62f}}, hw),
                         SdCircle(p, {0.5f, 0.8f}, 0.065f)});
      },
      kWhite);
}

void DrawTrophy(Canvas& c) {
  const RoundPoly bowl(
      {{0.28f, 0.16f}, {0.72f, 0.16f}, {0.7f, 0.36f}, {0.6f, 0.52f}, {0.4f, 0.52f}, {0.3f, 0.36f}}, 0.04f);
  c.Fill(
      [&](V2 p) {
        const float handles = std::min(SdArc(p, {0.28f, 0.3f}, 0.1f, 0.04f, 90, 270),
                                       SdArc(p, {0.72f, 0.3f}, 0.1f, 0.04f, 270, 450));
        const float stem = SdRect(p, {0.455f, 0.48f}, {0.545f, 0.72f}, 0);
        const float base = SdRect(p, {0.3f, 0.7f}, {0.7f, 0.83f}, 0.035f);
        return std::min({bowl(p), handles, stem, base});
      },
      kWhite);
}

void DrawGift(Canvas& c) {
  c.Fill(
      [](V2 p) {
        return std::min(SdRect(p, {0.15f, 0.33f}, {0.85f, 0.47f}, 0.03f),
                        SdRect(p, {0.2f, 0.5f}, {0.8f, 0.85f}, 0.03f));
      },
      kWhite);
  c.Erase([](V2 p) { return SdRect(p, {0.465f, 0.3f}, {0.535f, 0.9f}, 0); });
  c.Fill(
      [](V2 p) {
        return std::min(SdRing(p, {0.4f, 0.24f}, 0.065f, 0.035f), SdRing(p, {0.6f, 0.24f}, 0.065f, 0.035f));
      },
      kWhite);
}

void DrawHand(Canvas& c) {
  // The index finger points up; the folded fingers stand beside it, parted by thin gaps.
  c.Fill(
      [](V2 p) {
        return std::min({SdSegment(p, {0.4f, 0.2f}, {0.4f, 0.62f}, 0.07f),
                         SdSegment(p, {0.54f, 0.45f}, {0.54f, 0.62f}, 0.065f),
                         SdSegment(p, {0.665f, 0.49f}, {0.665f, 0.62f}, 0.06f),
                         SdSegment(p, {0.775f, 0.545f}, {0.775f, 0.62f}, 0.05f)});
      },
      kWhite);
  c.Erase([](V2 p) {
    float d = 1e9f;
    for (float x : {0.4725f, 0.605f, 0.725f}) d = std::min(d, SdSegment(p, {x, 0.3f}, {x, 0.7f}, 0.009f));
    return d;
  });
  c.Fill(
      [](V2 p) {
        return std::min(SdRect(p, {0.33f, 0.6f}, {0.825f, 0.88f}, 0.12f),
                        SdSegment(p, {0.37f, 0.71f}, {0.19f, 0.55f}, 0.065f));
      },
      kWhite);
}

void DrawNoInternet(Canvas& c) {
  const V2 base{0.5f, 0.74f};
  const auto wifi = [&](V2 p) {
    float d = SdCircle(p, base, 0.07f);
    for (float r : {0.19f, 0.34f, 0.49f}) d = std::min(d, SdArc(p, base, r, kStroke, 225, 315));
    return d;
  };
  const auto slash = [](V2 p, float hw) { return SdSegment(p, {0.2f, 0.18f}, {0.8f, 0.86f}, hw); };
  c.Fill(wifi, kWhite);
  c.Erase([&](V2 p) { return slash(p, kStroke + 0.04f); });
  c.Fill([&](V2 p) { return slash(p, kStroke); }, kWhite);
}

void Draw(Canvas& c, Shape s) {
  const float m = c.Px();  // the transparent margin of canvas-filling shapes
  switch (s) {
    case Shape::Square:
      Block(c, [m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m}, kBlockCorner); });
      return;
    case Shape::TriangleBottomLeft:
      return DrawTriangle(c, {0, 1});
    case Shape::TriangleBottomRight:
      return DrawTriangle(c, {1, 1});
    case Shape::TriangleTopLeft:
      return DrawTriangle(c, {0, 0});
    case Shape::TriangleTopRight:
      return DrawTriangle(c, {1, 0});
    case Shape::Ball:
      return ShadedDisc(c, kCentre, 0.5f - m);
    case Shape::ExtraBall:
      c.Fill(SdBadgeRing, kWhite);
      c.Fill(
          [](V2 p) {
            return std::min(SdSegment(p, {0.5f, 0.32f}, {0.5f, 0.68f}, 0.055f),
                            SdSegment(p, {0.32f, 0.5f}, {0.68f, 0.5f}, 0.055f));
          },
          kWhite);
      return;
    case Shape::LaserItemHorizontal:
      return DrawLaserItem(c, true, false);
    case Shape::LaserItemVertical:
      return DrawLaserItem(c, false, true);
    case Shape::LaserItemCross:
      return DrawLaserItem(c, true, true);
    case Shape::Spinner:
      return DrawSpinner(c);
    case Shape::ArrowsHorizontal:
    case Shape::ArrowsVertical:
    case Shape::ArrowsCross: {
      const DoubleArrow arrow(0.4f, 0.06f, 0.19f, 0.17f);
      if (s != Shape::ArrowsVertical) c.Fill(arrow, kWhite);
      if (s != Shape::ArrowsHorizontal) c.Fill([&](V2 p) { return arrow(Transpose(p)); }, kWhite);
      return;
    }
    case Shape::Burst: {
      const std::vector<V2> pts = StarPoints(kCentre, 10, 0.44f, 0.3f, 270);
      c.Fill([&](V2 p) { return SdPolygon(p, pts) - 0.02f; }, kWhite);
      return;
    }
    case Shape::Bomb: {
      const V2 body{0.45f, 0.58f};
      const std::vector<V2> spark = StarPoints({0.83f, 0.17f}, 8, 0.11f, 0.05f, 270);
      c.Fill([](V2 p) { return SdArc(p, {0.83f, 0.35f}, 0.12f, 0.028f, 185, 262); }, Grey(0.72f));
      c.Fill(
          [&](V2 p) {
            return SdRect(Turn(p, body, -45), {0.395f, 0.215f}, {0.505f, 0.32f}, 0.02f);
          },
          Grey(0.72f));
      ShadedDisc(c, body, 0.3f);
      c.Fill([&](V2 p) { return SdPolygon(p, spark) - 0.01f; }, kWhite);
      return;
    }
    case Shape::Laser:
      c.Glow([&](V2 p) { return BeamAlpha(c, p.y - 0.5f); }, kWhite);
      return;
    case Shape::Cross:
      c.Glow(
          [&](V2 p) {
            const float centre = 0.9f * std::pow(std::max(0.f, 1 - Len(p - kCentre) / 0.32f), 2.f);
            return std::max({BeamAlpha(c, p.y - 0.5f), BeamAlpha(c, p.x - 0.5f), centre});
          },
          kWhite);
      return;
    case Shape::Glow:
      c.Glow(
          [](V2 p) {
            const float t = std::min(Len(p - kCentre) / 0.5f, 1.f);
            const float k = std::exp(-4.5f);
            return (std::exp(-4.5f * t * t) - k) / (1 - k);
          },
          kWhite);
      return;
    case Shape::Shard: {
      const V2 a{0.6f, 0.1f}, b{0.42f, 0.86f};
      const RoundPoly shard({{0.16f, 0.3f}, a, {0.9f, 0.44f}, {0.68f, 0.88f}, b, {0.1f, 0.66f}}, 0.025f);
      c.FillWith(shard, [&](V2 p) { return Mix(Grey(0.84f), kWhite, HalfPlane(c, p, a, b, {0, 0})); });
      return;
    }
    case Shape::Stripes:
      // Two stripes per tile along x + y, so the tile repeats seamlessly in both directions.
      c.Fill(
          [](V2 p) {
            const float k = (p.x + p.y) * 2, f = k - std::floor(k);
            const float d = f < 0.5f ? -std::min(f, 0.5f - f) : std::min(f - 0.5f, 1 - f);
            return d * 0.5f / std::sqrt(2.f);
          },
          kWhite);
      return;
    case Shape::Star:
      return DrawStar(c, {1, 0.87f, 0.33f, 1}, {0.99f, 0.7f, 0.1f, 1});
    case Shape::StarOff:
      return DrawStar(c, kWhite, Grey(0.86f));
    case Shape::Diamond:
      return DrawDiamond(c);
    case Shape::Lock:
      return DrawLock(c);
    case Shape::Panel:
      c.Fill([m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m}, kPanelCorner); }, kWhite);
      return;
    case Shape::Button:
      c.Fill([m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m}, kButtonCorner); }, Grey(0.72f));
      c.Fill([m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m - kButtonLip}, kButtonCorner); }, kWhite);
      return;
    case Shape::Frame:
      c.Fill(
          [m](V2 p) {
            return std::fabs(SdRect(p, {m, m}, {1 - m, 1 - m}, kPanelCorner) + kFrameLine / 2) -
                   kFrameLine / 2;
          },
          kWhite);
      return;
    case Shape::Pill:
      c.Fill([m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m}, kPillCorner); }, kWhite);
      return;
    case Shape::Ribbon:
      return DrawRibbon(c);
    case Shape::Circle:
      c.Fill([m](V2 p) { return SdCircle(p, kCentre, 0.5f - m); }, kWhite);
      return;
    case Shape::Ring:
      c.Fill([m](V2 p) { return SdRing(p, kCentre, 0.45f - m, 0.05f); }, kWhite);
      return;
    case Shape::Dot:
      c.Glow([](V2 p) { return 0.35f * std::pow(std::max(0.f, 1 - Len(p - kCentre) / 0.5f), 1.5f); }, kWhite);
      c.Fill([](V2 p) { return SdCircle(p, kCentre, 0.24f); }, kWhite);
      return;
    case Shape::Bar:
      c.Fill([](V2 p) { return std::fabs(p.y - 0.5f) - 0.125f; }, kWhite);
      return;
    case Shape::IconPause:
      c.Fill(
          [](V2 p) {
            return std::min(SdRect(p, {0.26f, 0.2f}, {0.42f, 0.8f}, 0.045f),
                            SdRect(p, {0.58f, 0.2f}, {0.74f, 0.8f}, 0.045f));
          },
          kWhite);
      return;
    case Shape::IconPlay:
      c.Fill(RoundPoly({{0.33f, 0.19f}, {0.33f, 0.81f}, {0.86f, 0.5f}}, 0.06f), kWhite);
      return;
    case Shape::IconHome:
      return DrawHome(c);
    case Shape::IconRetry:
      return DrawRetry(c);
    case Shape::IconNext:
      return DrawArrow(c, false);
    case Shape::IconBack:
      return DrawArrow(c, true);
    case Shape::IconSoundOn:
      DrawSpeaker(c);
      c.Fill(
          [](V2 p) {
            return std::min(SdArc(p, {0.5f, 0.5f}, 0.15f, kStroke, -45, 45),
                            SdArc(p, {0.5f, 0.5f}, 0.29f, kStroke, -45, 45));
          },
          kWhite);
      return;
    case Shape::IconSoundOff:
      DrawSpeaker(c);
      c.Fill(
          [](V2 p) {
            return std::min(SdSegment(p, {0.61f, 0.39f}, {0.83f, 0.61f}, kStroke),
                            SdSegment(p, {0.61f, 0.61f}, {0.83f, 0.39f}, kStroke));
          },
          kWhite);
      return;
    case Shape::IconSettings:
      return DrawGear(c);
    case Shape::IconShop:
      return DrawCart(c);
    case Shape::IconClose:
      c.Fill(
          [](V2 p) {
            return std::min(SdSegment(p, {0.26f, 0.26f}, {0.74f, 0.74f}, 0.055f),
                            SdSegment(p, {0.26f, 0.74f}, {0.74f, 0.26f}, 0.055f));
          },
          kWhite);
      return;
    case Shape::IconPlus:
      c.Fill(
          [](V2 p) {
            return std::min(SdSegment(p, {0.5f, 0.2f}, {0.5f, 0.8f}, 0.055f),
                            SdSegment(p, {0.2f, 0.5f}, {0.8f, 0.5f}, 0.055f));
          },
          kWhite);
      return;
    case Shape::IconCheck:
      c.Fill(
          [](V2 p) {
            return SdPolyline(p, {{0.2f, 0.52f}, {0.41f, 0.73f}, {0.8f, 0.3f}}, 0.06f);
          },
          kWhite);
      return;
    case Shape::IconVideo:
      return DrawVideo(c);
    case Shape::IconHelp:
      return DrawHelp(c);
    case Shape::IconTrophy:
      return DrawTrophy(c);
    case Shape::IconGift:
      return DrawGift(c);
    case Shape::IconHand:
      return DrawHand(c);
    case Shape::IconBolt: {
      const std::vector<V2> bolt{{0.59f, 0.1f}, {0.22f, 0.56f}, {0.46f, 0.56f},
                                 {0.4f, 0.9f},  {0.78f, 0.42f}, {0.54f, 0.42f}};
      c.Fill([&](V2 p) { return SdPolygon(p, bolt) - 0.02f; }, kWhite);
      return;
    }
    case Shape::IconFastForward: {
      const RoundPoly first({{0.14f, 0.24f}, {0.14f, 0.76f}, {0.5f, 0.5f}}, 0.04f);
      const RoundPoly second({{0.5f, 0.24f}, {0.5f, 0.76f}, {0.86f, 0.5f}}, 0.04f);
      c.Fill([&](V2 p) { return std::min(first(p), second(p)); }, kWhite);
      return;
    }
    case Shape::IconArrowDown:
      c.Fill(
          [](V2 p) {
            return std::min({SdSegment(p, {0.5f, 0.14f}, {0.5f, 0.64f}, 0.05f),
                             SdPolyline(p, {{0.29f, 0.45f}, {0.5f, 0.66f}, {0.71f, 0.45f}}, 0.05f),
                             SdSegment(p, {0.22f, 0.85f}, {0.78f, 0.85f}, 0.05f)});
          },
          kWhite);
      return;
    case Shape::IconNoInternet:
      return DrawNoInternet(c);
    case Shape::IconMoreGames:
      c.Fill(
          [](V2 p) {
            float d = 1e9f;
            for (float x : {0.17f, 0.54f})
              for (float y : {0.17f, 0.54f})
                d = std::min(d, SdRect(p, {x, y}, {x + 0.29f, y + 0.29f}, 0.07f));
            return d;
          },
          kWhite);
      return;
  }
}

struct Entry {
  Shape shape;
  const char* name;
};
constexpr std::array kShapes{
    Entry{Shape::Square, "square"},
    Entry{Shape::TriangleBottomLeft, "triangle_bl"},
    Entry{Shape::TriangleBottomRight, "triangle_br"},
    Entry{Shape::TriangleTopLeft, "triangle_tl"},
    Entry{Shape::TriangleTopRight, "triangle_tr"},
    Entry{Shape::Ball, "ball"},
    Entry{Shape::ExtraBall, "extra_ball"},
    Entry{Shape::LaserItemHorizontal, "laser_item_h"},
    Entry{Shape::LaserItemVertical, "laser_item_v"},
    Entry{Shape::LaserItemCross, "laser_item_cross"},
    Entry{Shape::Spinner, "spinner"},
    Entry{Shape::ArrowsHorizontal, "arrows_h"},
    Entry{Shape::ArrowsVertical, "arrows_v"},
    Entry{Shape::ArrowsCross, "arrows_cross"},
    Entry{Shape::Burst, "burst"},
    Entry{Shape::Bomb, "bomb"},
    Entry{Shape::Laser, "laser"},
    Entry{Shape::Cross, "cross"},
    Entry{Shape::Glow, "glow"},
    Entry{Shape::Shard, "shard"},
    Entry{Shape::Stripes, "stripes"},
    Entry{Shape::Star, "star"},
    Entry{Shape::StarOff, "star_off"},
    Entry{Shape::Diamond, "diamond"},
    Entry{Shape::Lock, "lock"},
    Entry{Shape::Panel, "panel"},
    Entry{Shape::Button, "button"},
    Entry{Shape::Frame, "frame"},
    Entry{Shape::Pill, "pill"},
    Entry{Shape::Ribbon, "ribbon"},
    Entry{Shape::Circle, "circle"},
    Entry{Shape::Ring, "ring"},
    Entry{Shape::Dot, "dot"},
    Entry{Shape::Bar, "bar"},
    Entry{Shape::IconPause, "icon_pause"},
    Entry{Shape::IconPlay, "icon_play"},
    Entry{Shape::IconHome, "icon_home"},
    Entry{Shape::IconRetry, "icon_retry"},
    Entry{Shape::IconNext, "icon_next"},
    Entry{Shape::IconBack, "icon_back"},
    Entry{Shape::IconSoundOn, "icon_sound_on"},
    Entry{Shape::IconSoundOff, "icon_sound_off"},
    Entry{Shape::IconSettings, "icon_settings"},
    Entry{Shape::IconShop, "icon_shop"},
    Entry{Shape::IconClose, "icon_close"},
    Entry{Shape::IconPlus, "icon_plus"},
    Entry{Shape::IconCheck, "icon_check"},
    Entry{Shape::IconVideo, "icon_video"},
    Entry{Shape::IconHelp, "icon_help"},
    Entry{Shape::IconTrophy, "icon_trophy"},
    Entry{Shape::IconGift, "icon_gift"},
    Entry{Shape::IconHand, "icon_hand"},
    Entry{Shape::IconBolt, "icon_bolt"},
    Entry{Shape::IconFastForward, "icon_fast_forward"},
    Entry{Shape::IconArrowDown, "icon_arrow_down"},
    Entry{Shape::IconNoInternet, "icon_no_internet"},
    Entry{Shape::IconMoreGames, "icon_more_games"},
};

constexpr bool TableInOrder() {
  for (size_t i = 0; i < kShapes.size(); ++i)
    if (static_cast<size_t>(kShapes[i].shape) != i) return false;
  return kShapes.size() == static_cast<size_t>(Shape::IconMoreGames) + 1;
}
static_assert(TableInOrder(), "kShapes must list every Shape in declaration order");

constexpr std::array<Shape, kShapes.size()> ShapeList() {
  std::array<Shape, kShapes.size()> list{};
  for (size_t i = 0; i < kShapes.size(); ++i) list[i] = kShapes[i].shape;
  return list;
}
constexpr auto kShapeList = ShapeList();

bool Known(Shape s) { return static_cast<size_t>(s) < kShapes.size(); }

}  // namespace

std::span<const Shape> AllShapes() { return kShapeList; }

Image DrawShape(Shape s, int pixels) {
  if (!Known(s)) {
    Log::Write("ShapeArt: unknown shape " + std::to_string(static_cast<int>(s)));
    return {};
  }
  if (pixels < 1 || pixels > kMaxShapePixels) {
    Log::Write(std::string("ShapeArt: ") + ShapeName(s) + " asked at " + std::to_string(pixels) +
               " px; sizes run from 1 to " + std::to_string(kMaxShapePixels));
    return {};
  }
  Canvas canvas(pixels);
  Draw(canvas, s);
  return canvas.Finish();
}

const char* ShapeName(Shape s) { return Known(s) ? kShapes[static_cast<size_t>(s)].name : "unknown"; }

std::optional<Shape> ShapeFromName(std::string_view name) {
  for (const Entry& e : kShapes)
    if (name == e.name) return e.shape;
  return std::nullopt;
}

float NineSliceBorder(Shape s) {
  switch (s) {
    case Shape::Panel:
    case Shape::Frame:
      return 0.25f;
    case Shape::Button:
      return 0.32f;
    case Shape::Pill:
      return 0.45f;
    default:
      return 0;
  }
}

bool IsTintable(Shape s) { return s != Shape::Star && s != Shape::Diamond; }

}  // namespace engine
