#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

// What a cell kind of a level places on the board: 0 is empty, 1 to 10 are blocks (the
// number is the hits still needed), 18 to 21 and 24 special pieces; anything else places
// nothing. The numbers are the level files' own.
class CellKind {
 public:
  static constexpr int kEmpty = 0;
  static constexpr int kSquare = 1;
  static constexpr int kDoubledSquare = 2;  // a square whose stored value shows doubled
  static constexpr int kTriangleBottomLeft = 3;
  static constexpr int kTriangleBottomRight = 4;
  static constexpr int kTriangleTopRight = 5;
  static constexpr int kTriangleTopLeft = 6;
  static constexpr int kBombHorizontal = 7;
  static constexpr int kBombVertical = 8;
  static constexpr int kBombCross = 9;
  static constexpr int kBombSquare = 10;
  static constexpr int kLaserHorizontal = 18;
  static constexpr int kLaserVertical = 19;
  static constexpr int kLaserCross = 20;
  static constexpr int kPlusBall = 21;
  static constexpr int kXoay = 24;  // the rotating deflector
  // Every kind that places a piece.
  static constexpr int kPlaced[] = {kSquare,
                                    kDoubledSquare,
                                    kTriangleBottomLeft,
                                    kTriangleBottomRight,
                                    kTriangleTopRight,
                                    kTriangleTopLeft,
                                    kBombHorizontal,
                                    kBombVertical,
                                    kBombCross,
                                    kBombSquare,
                                    kLaserHorizontal,
                                    kLaserVertical,
                                    kLaserCross,
                                    kPlusBall,
                                    kXoay};

  // The name of the pool (a child of the pool manager) that holds the kind's piece, or
  // nullptr when the kind places nothing.
  static const char* PoolName(int kind);
  static bool IsBlock(int kind) { return kind >= kSquare && kind <= kBombSquare; }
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
