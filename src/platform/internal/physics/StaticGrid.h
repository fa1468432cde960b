#pragma once
// Engine-internal: the still colliders without a rigidbody (a board's pieces, walls, still
// triggers) sorted into a uniform grid of cells, each with what the swept solver reads of it
// worked out once: its exact box, layer, trigger flag, shape and place. A ball's path meets a
// handful of cells, and nothing in them needs a pointer followed until it may be hit. Built
// again whenever a still collider comes, goes, moves, changes shape, layer or trigger flag.
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Collider2D;
class PhysicsWorld;

class StaticGrid {
 public:
  // One still collider; kept to one cache line, so a candidate costs one read.
  struct alignas(64) Entry {
    b2AABB box;                      // around the true outline
    uint32_t layerBit = 0;           // 1 << the layer it was filtered with
    bool sensor = false;             // a trigger
    bool outlineIsBox = false;       // a polygon that is its box (upright rectangles)
    const b2Shape* shape = nullptr;  // the fixture's, in its body's frame
    b2Transform xf;                  // its static body's place
    Collider2D* collider = nullptr;
  };

  // Rebuilds from the world's still colliders when `stamp` differs from the last build's.
  void Refresh(const PhysicsWorld& world, uint64_t stamp);
  uint64_t stamp() const { return stamp_; }
  // Calls `visit(entry)` for every entry whose box meets `box`, each once, in a fixed order: cell
  // rows from the bottom, cells from the left, entries of a cell in the order they were added.
  // A visitor that returns false stops the walk.
  template <typename Visit>
  void ForEach(const b2AABB& box, Visit&& visit);

 private:
  void CellRange(const b2AABB& box, int& x0, int& y0, int& x1, int& y1) const;
  uint64_t stamp_ = ~0ull;
  std::vector<Entry> entries_;
  std::vector<uint32_t> seen_;  // per entry: the query that last reported it
  uint32_t query_ = 0;
  b2Vec2 origin_{0, 0};
  float inv_ = 1;  // cells per unit
  int nx_ = 0, ny_ = 0;
  std::vector<int> cellStart_;  // nx * ny + 1 offsets into cellItems_
  std::vector<int> cellItems_;  // entry indices, cell by cell
  std::vector<int> fill_;       // building: the next free place of each cell
};

// Cells the box covers, clamped to the grid: whatever lies outside it sits in the border cells.
inline void StaticGrid::CellRange(const b2AABB& box, int& x0, int& y0, int& x1, int& y1) const {
  auto cellOf = [this](float v, float o, int n) {
    const float f = (v - o) * inv_;
    if (!(f > 0)) return 0;                                               // NaN too
    return f >= static_cast<float>(n - 1) ? n - 1 : static_cast<int>(f);  // f > 0: truncation floors
  };
  x0 = cellOf(box.lowerBound.x, origin_.x, nx_);
  x1 = cellOf(box.upperBound.x, origin_.x, nx_);
  y0 = cellOf(box.lowerBound.y, origin_.y, ny_);
  y1 = cellOf(box.upperBound.y, origin_.y, ny_);
}

template <typename Visit>
void StaticGrid::ForEach(const b2AABB& box, Visit&& visit) {
  if (entries_.empty()) return;
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  int x0, y0, x1, y1;
  CellRange(box, x0, y0, x1, y1);
  const int* start = cellStart_.data();
  const int* items = cellItems_.data();
  uint32_t* seen = seen_.data();
  const Entry* entries = entries_.data();
  for (int y = y0; y <= y1; ++y) {
    const int row = y * nx_;
    for (int k = start[row + x0], end = start[row + x1 + 1]; k < end; ++k) {
      const int i = items[k];
      if (seen[i] == query_) continue;
      seen[i] = query_;
      const Entry& e = entries[i];
      if (!b2TestOverlap(box, e.box)) continue;
      if constexpr (std::is_same_v<decltype(visit(e)), bool>) {
        if (!visit(e)) return;
      } else {
        visit(e);
      }
    }
  }
}

}  // namespace engine
