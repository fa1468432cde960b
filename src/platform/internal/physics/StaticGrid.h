#pragma once
// Engine-internal: the still colliders without a rigidbody (a board's pieces, walls, still
// triggers) sorted into a uniform grid of cells, each with its exact bounding box worked out once.
// The swept solver asks it instead of Box2D's tree: a ball's path meets a handful of cells, and
// nothing in them needs its box computed again. Built again whenever a still collider comes, goes,
// moves or changes shape.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class PhysicsWorld;

class StaticGrid {
 public:
  struct Entry {
    b2Fixture* fixture;
    b2AABB box;  // around the true outline
  };

  // Rebuilds from the world's still colliders when `stamp` differs from the last build's.
  void Refresh(const PhysicsWorld& world, uint64_t stamp);
  // Every entry whose box meets `box`, each once, in a fixed order, appended to `out`.
  void Query(const b2AABB& box, std::vector<Entry>& out);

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

}  // namespace engine
