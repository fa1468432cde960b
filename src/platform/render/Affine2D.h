#pragma once
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/Vector.h"

namespace engine {

// A 2D affine map: x' = a x + c y + tx; y' = b x + d y + ty. Renderers and the pointer
// routing build these top-down while walking the hierarchy, so each object costs one multiply.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  bool Invertible() const { return std::fabs(Determinant()) > 1e-12f; }
  // The caller checks Invertible() first.
  Vector2 InverseApply(Vector2 p) const {
    const float det = Determinant(), x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det};
  }
  Affine2D operator*(const Affine2D& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  static Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Position, rotation and scale of a transform relative to its parent.
  static Affine2D Local(const Transform& t) {
    const float r = t.localRotation() * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    const Vector3 s = t.localScale(), p = t.localPosition();
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
  }
  // Local to world, walking up the parents.
  static Affine2D World(const Transform& t) { return t.parent() ? World(*t.parent()) * Local(t) : Local(t); }
  // How many output units one local unit becomes (the larger axis).
  float MaxScale() const { return std::fmax(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)); }
};

}  // namespace engine
