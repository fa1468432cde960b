#pragma once
#include <vector>

#include "platform/core/Vector.h"

// The board's 9 x 9 placement positions. Cell index = 9 x row + column; with positive
// pitches row 0 is the bottom row (nearest the launch point) and column 0 the rightmost, so
// a level written as rows of nine shows on the board as written. Positions are world
// positions and do not move when the board advances.
class BoardGrid {
 public:
  static constexpr int kColumns = 9;
  static constexpr int kRows = 9;
  static constexpr int kCells = kColumns * kRows;
  static constexpr int kLastCell = kCells - 1;
  static constexpr int kTopRowFirstCell = kCells - kColumns;  // where an entering row is placed
  // World y of the board's middle, where column beams and blasts are centred.
  static constexpr float kColumnBandY = 0.59f;

  static constexpr int CellIndex(int row, int column) { return kColumns * row + column; }
  static constexpr int RowOf(int cell) { return cell / kColumns; }
  static constexpr int ColumnOf(int cell) { return cell % kColumns; }

  // Cell 0 at (xStart, yStart); neighbours are xSpace + 1 apart across and ySpace + 1 up.
  static std::vector<engine::Vector2> Positions(float xStart, float yStart, float xSpace, float ySpace);
};
