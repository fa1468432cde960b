/*
 * Stores a box as centre and half size, which reduces the overlap test to comparing distances
 * between centres. Edges count as inside for both points and boxes.
 */
#pragma once
#include <algorithm>

#include "platform/core/Vector.h"

namespace engine {

// An axis-aligned box in world units: the bounds of a collider.
struct Bounds {
  Vector2 center;
  Vector2 extents;  // half the size

  Bounds() = default;
  Bounds(Vector2 c, Vector2 size) : center(c), extents(size * 0.5f) {}

  Vector2 size() const { return extents * 2.f; }
  Vector2 min() const { return center - extents; }
  Vector2 max() const { return center + extents; }
  bool Contains(Vector2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
  bool Intersects(const Bounds& o) const {
    // Boxes meet when the centre distance is at most the summed half sizes on both axes: half
    // widths 1 and 2 still touch at distance 3.
    return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::fabs(center.y - o.center.y) <= extents.y + o.extents.y;
  }
  static Bounds FromMinMax(Vector2 lo, Vector2 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }
};

}  // namespace engine
