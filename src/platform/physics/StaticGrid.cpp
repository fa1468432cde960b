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
constexpr float kMinCell = 0.05f;
}  // namespace

void StaticGrid::Refresh(const PhysicsWorld& world, uint64_t stamp) {
  if (stamp == stamp_) return;
  stamp_ = stamp;
  entries_.clear();
  float sizeSum = 0;
  b2AABB all;
  all.lowerBound = all.upperBound = b2Vec2(0, 0);
  for (Collider2D* c : world.statics()) {
    const ColliderState& st = PhysicsWorld::StateOf(*c);
    if (!st.fixture) continue;
    const b2AABB box =
        PhysicsGeometry::ExactAABB(st.fixture->GetShape(), st.fixture->GetBody()->GetTransform());
    if (entries_.empty())
      all = box;
    else
      all.Combine(box);
    const b2Vec2 e = box.upperBound - box.lowerBound;
    sizeSum += std::min(e.x, e.y);
    entries_.push_back({st.fixture, box});
  }
  seen_.assign(entries_.size(), 0);
  query_ = 0;
  nx_ = ny_ = 0;
  cellStart_.clear();
  cellItems_.clear();
  if (entries_.empty()) return;
  // Cells about as big as a typical collider's short side: most then lie in one to four cells.
  const b2Vec2 extent = all.upperBound - all.lowerBound;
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
  for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  cellItems_.resize(static_cast<size_t>(cellStart_.back()));
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    int x0, y0, x1, y1;
    CellRange(entries_[static_cast<size_t>(i)].box, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        cellItems_[static_cast<size_t>(fill_[static_cast<size_t>(y * nx_ + x)]++)] = i;
  }
}

// Cells the box covers, clamped to the grid: whatever lies outside it sits in the border cells.
void StaticGrid::CellRange(const b2AABB& box, int& x0, int& y0, int& x1, int& y1) const {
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

void StaticGrid::Query(const b2AABB& box, std::vector<Entry>& out) {
  if (entries_.empty()) return;
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  int x0, y0, x1, y1;
  CellRange(box, x0, y0, x1, y1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t cell = static_cast<size_t>(y * nx_ + x);
      for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const int i = cellItems_[static_cast<size_t>(k)];
        if (seen_[static_cast<size_t>(i)] == query_) continue;
        seen_[static_cast<size_t>(i)] = query_;
        const Entry& e = entries_[static_cast<size_t>(i)];
        if (b2TestOverlap(box, e.box)) out.push_back(e);
      }
    }
}

}  // namespace engine
