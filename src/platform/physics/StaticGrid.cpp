/*
 * Builds a uniform grid over the world's static colliders, so that a sweep looks only at those
 * near its path. Refresh copies what a query needs into entries_, picks a cell size from the
 * colliders, then packs the entry indices of all cells into one array, cellItems_, with cellStart_
 * marking where each cell begins.
 */
#include "physics/StaticGrid.h"

#include <algorithm>
#include <cmath>

#include "physics/ColliderState.h"
#include "physics/PhysicsGeometry.h"
#include "physics/PhysicsWorld.h"

namespace engine {
namespace {
// Cells per side at most: a collider far away from the rest makes cells coarser, never more.
constexpr int kMaxCellsPerSide = 128;
// Keeps the cell size above zero, as inv_ divides by it, even when the colliders have no
// thickness.
constexpr float kMinCell = 0.05f;

// True when all four corners of the placed polygon are exactly corners of its bounding box. A
// square turned by 45 degrees fails: its corners lie midway along the box's sides.
bool OutlineIsBox(const b2Shape* s, const b2Transform& xf, const b2AABB& box) {
  if (s->GetType() != b2Shape::e_polygon) return false;
  auto* poly = static_cast<const b2PolygonShape*>(s);
  if (poly->m_count != 4) return false;
  for (int i = 0; i < 4; ++i) {
    const b2Vec2 v = b2Mul(xf, poly->m_vertices[i]);
    if ((v.x != box.lowerBound.x && v.x != box.upperBound.x) ||
        (v.y != box.lowerBound.y && v.y != box.upperBound.y))
      return false;
  }
  return true;
}
}  // namespace

void StaticGrid::Refresh(const PhysicsWorld& world, uint64_t stamp) {
  // Rebuilds only for a new stamp, so a change to the statics shows up only once the caller passes
  // a different one.
  if (stamp == stamp_) return;
  stamp_ = stamp;
  entries_.clear();
  float sizeSum = 0;
  b2AABB all;
  all.lowerBound = all.upperBound = b2Vec2(0, 0);
  for (Collider2D* c : world.statics()) {
    const ColliderState& st = PhysicsWorld::StateOf(*c);
    if (!st.fixture) continue;
    b2Fixture* f = st.fixture;
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2AABB box = PhysicsGeometry::ExactAABB(f->GetShape(), xf);
    // The first box replaces the placeholder at (0, 0), which would otherwise stretch the grid to
    // the origin.
    if (entries_.empty())
      all = box;
    else
      all.Combine(box);
    const b2Vec2 size = box.upperBound - box.lowerBound;
    sizeSum += std::min(size.x, size.y);
    Entry& e = entries_.emplace_back();
    e.box = box;
    e.layerBit = 1u << (st.layer & 31);
    e.sensor = f->IsSensor();
    e.outlineIsBox = OutlineIsBox(f->GetShape(), xf, box);
    // Borrowed from the fixture, so the entry must not be used after the fixture is destroyed.
    e.shape = f->GetShape();
    e.xf = xf;
    e.collider = c;
  }
  seen_.assign(entries_.size(), 0);
  query_ = 0;
  nx_ = ny_ = 0;
  cellStart_.clear();
  cellItems_.clear();
  if (entries_.empty()) return;
  // Cells about as big as a typical collider's short side: most then lie in one to four cells.
  const b2Vec2 extent = all.upperBound - all.lowerBound;
  // Short sides of 0.5 and 1.5 give cells of 1; an extent of 10 by 4 then makes 11 by 5 cells, the
  // extra one holding the upper edge.
  float cell = std::max(kMinCell, sizeSum / static_cast<float>(entries_.size()));
  cell = std::max({cell, extent.x / kMaxCellsPerSide, extent.y / kMaxCellsPerSide});
  inv_ = 1.f / cell;
  origin_ = all.lowerBound;
  nx_ = std::clamp(static_cast<int>(extent.x * inv_) + 1, 1, kMaxCellsPerSide + 1);
  ny_ = std::clamp(static_cast<int>(extent.y * inv_) + 1, 1, kMaxCellsPerSide + 1);
  cellStart_.assign(static_cast<size_t>(nx_ * ny_ + 1), 0);
  for (const Entry& e : entries_) {
    int x0, y0, x1, y1;
    CellRange(e.box, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) ++cellStart_[static_cast<size_t>(y * nx_ + x + 1)];
  }
  // Counts were stored one slot late, so the running sum turns them into starts: counts 2, 0, 3
  // become 0, 2, 2, 5, and cell 2 owns items 2 to 4.
  for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  cellItems_.resize(static_cast<size_t>(cellStart_.back()));
  // A separate write position per cell leaves cellStart_ intact while filling.
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    int x0, y0, x1, y1;
    CellRange(entries_[static_cast<size_t>(i)].box, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        cellItems_[static_cast<size_t>(fill_[static_cast<size_t>(y * nx_ + x)]++)] = i;
  }
}

}  // namespace engine
