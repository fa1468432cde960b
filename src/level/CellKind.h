#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

// What a cell kind of a level places on the board: 0 is empty, 1 to 10 are blocks (the
// number is the hits still needed), 18 to 21 and 24 special pieces; anything else places
// nothing.
class CellKind {
 public:
  static constexpr int kEmpty = 0;
  static constexpr int kDoubledSquare = 2;

  // The name of the pool (a child of the pool manager) that holds the kind's piece, or
  // nullptr when the kind places nothing.
  static const char* PoolName(int kind);
  static bool IsBlock(int kind) { return kind >= 1 && kind <= 10; }
  // The number a placed block shows: the cell value, twice it for kind 2 (held at the int
  // limits: a saved level can hold any int).
  static int BlockNumber(int kind, int value) {
    if (kind != kDoubledSquare) return value;
    return static_cast<int>(std::clamp<int64_t>(int64_t{2} * value, INT_MIN, INT_MAX));
  }
  // True when any cell holds a block; special pieces left on the board do not count.
  static bool AnyBlock(const std::vector<int>& kinds);
  // The kinds in `kinds` that are neither empty nor placed by any pool, each once, in order.
  static std::vector<int> UnknownKinds(const std::vector<int>& kinds);
};
