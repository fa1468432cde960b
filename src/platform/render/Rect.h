/*
 * Holds two corners and derives size and centre from them on demand; nothing reorders swapped
 * corners, so width or height can be negative.
 */
#pragma once
#include "platform/core/Vector.h"

namespace engine {

// An axis-aligned rectangle in some local space, by its corners.
struct Rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  Vector2 size() const { return {width(), height()}; }
  Vector2 min() const { return {xMin, yMin}; }
  Vector2 max() const { return {xMax, yMax}; }
  Vector2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
  // All four edges count as inside, so neighbours sharing an edge both contain its points.
  bool Contains(Vector2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
