#pragma once
// Signed distance fields for drawing shapes by code, in unit coordinates: the canvas is [0,1]^2,
// x to the right, y down; angles in degrees, clockwise on screen from +x. Everything is inline:
// these run once per pixel.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace engine::sdf {

inline constexpr float kPi = 3.14159265358979f;

struct V2 {
  float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(V2 a, V2 b) { return a.x * b.y - a.y * b.x; }
inline float Len(V2 a) { return std::sqrt(Dot(a, a)); }
inline V2 Dir(float deg) { return {std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)}; }
// Rotates p about c by deg, clockwise on screen.
inline V2 Turn(V2 p, V2 c, float deg) {
  const V2 d = Dir(deg), q = p - c;
  return {c.x + q.x * d.x - q.y * d.y, c.y + q.x * d.y + q.y * d.x};
}
inline V2 MirrorX(V2 p) { return {1 - p.x, p.y}; }
inline V2 Transpose(V2 p) { return {p.y, p.x}; }
inline constexpr V2 kCentre{0.5f, 0.5f};

// Distance functions: negative inside.

inline float SdCircle(V2 p, V2 c, float r) { return Len(p - c) - r; }

inline float SdRing(V2 p, V2 c, float r, float halfWidth) { return std::fabs(Len(p - c) - r) - halfWidth; }

// Rectangle from lo to hi with corners rounded by r.
inline float SdRect(V2 p, V2 lo, V2 hi, float r) {
  const V2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  const float qx = std::fabs(p.x - c.x) - h.x + r, qy = std::fabs(p.y - c.y) - h.y + r;
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

inline float SdSegment(V2 p, V2 a, V2 b, float halfWidth) {
  const V2 pa = p - a, ba = b - a;
  const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.f, 1.f);
  return Len(pa - ba * h) - halfWidth;
}

inline float SdPolyline(V2 p, std::initializer_list<V2> pts, float halfWidth) {
  float d = 1e9f;
  for (auto it = pts.begin(); it + 1 != pts.end(); ++it)
    d = std::min(d, SdSegment(p, it[0], it[1], halfWidth));
  return d;
}

// Arc of radius r about c from angle a0 to a1 (a0 < a1), with round caps.
inline float SdArc(V2 p, V2 c, float r, float halfWidth, float a0, float a1) {
  const V2 q = p - c;
  float a = std::atan2(q.y, q.x) * 180 / kPi;
  const float t = std::fmod(a - a0 + 720.f, 360.f);
  if (t <= a1 - a0) return std::fabs(Len(q) - r) - halfWidth;
  const V2 e0 = c + Dir(a0) * r, e1 = c + Dir(a1) * r;
  return std::min(Len(p - e0), Len(p - e1)) - halfWidth;
}

// Exact distance to any simple polygon.
inline float SdPolygon(V2 p, const std::vector<V2>& v) {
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
inline float SdTaper(V2 p, V2 a, V2 b, float ra, float rb) {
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

inline std::vector<V2> StarPoints(V2 c, int points, float outer, float inner, float startDeg) {
  std::vector<V2> v;
  for (int i = 0; i < points * 2; ++i)
    v.push_back(c + Dir(startDeg + i * 180.f / points) * (i % 2 ? inner : outer));
  return v;
}

}  // namespace engine::sdf
