/*
 * Checks that the grid's 81 positions and the parsed level text agree on one orientation, so a
 * level appears on screen the way its rows are typed. The first test pins the corners and the
 * index arithmetic, and the second joins parser and grid.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "level/BoardGrid.h"
#include "level/LevelData.h"

namespace {

TEST(BoardGridTest, CellZeroIsBottomRightAndRowsGoUp) {
  // Pitch 0.8 across and 0.7 up.
  auto p = BoardGrid::Positions(3.2f, -3.0f, -0.2f, -0.3f);
  ASSERT_EQ(p.size(), 81u);
  EXPECT_FLOAT_EQ(p[0].x, 3.2f);
  EXPECT_FLOAT_EQ(p[0].y, -3.0f);
  EXPECT_FLOAT_EQ(p[8].x, 3.2f - 8 * 0.8f);  // bottom left
  EXPECT_FLOAT_EQ(p[8].y, -3.0f);
  EXPECT_FLOAT_EQ(p[72].x, 3.2f);  // top right
  EXPECT_FLOAT_EQ(p[72].y, -3.0f + 8 * 0.7f);
  EXPECT_FLOAT_EQ(p[80].x, 3.2f - 8 * 0.8f);  // top left
  EXPECT_FLOAT_EQ(p[80].y, -3.0f + 8 * 0.7f);
  // Row comes before column: row 4, column 3 is cell 4 * 9 + 3 = 39, at x 0.8 and y -0.2.
  EXPECT_FLOAT_EQ(p[BoardGrid::CellIndex(4, 3)].x, 3.2f - 3 * 0.8f);
  EXPECT_FLOAT_EQ(p[BoardGrid::CellIndex(4, 3)].y, -3.0f + 4 * 0.7f);
  for (int i = 0; i < 81; ++i)
    EXPECT_EQ(BoardGrid::CellIndex(BoardGrid::RowOf(i), BoardGrid::ColumnOf(i)), i);
}

// A level written as rows of nine shows on the board as written.
TEST(BoardGridTest, LevelTextShowsAsWritten) {
  // The second row ends in a full stop and the last has no separator, yet the text must load.
  LevelData d = LevelData::FromText(
      "0,0,0,0,5,0,0,0,0,\n1,0,0,0,0,0,0,0,2.\n0,0,0,0,0,0,0,0,0,\n0,0,0,0,0,0,0,0,0", "mapdata1");
  ASSERT_TRUE(d.loadable);
  auto p = BoardGrid::Positions(3.2f, -3.0f, -0.2f, -0.2f);
  auto cellOf = [&](int kind) {
    return static_cast<int>(std::find(d.keys.begin(), d.keys.end(), kind) - d.keys.begin());
  };
  // Each kind occurs once in the text, so the first match is its cell.
  const int left = cellOf(1), right = cellOf(2), above = cellOf(5);
  EXPECT_LT(p[left].x, p[right].x);
  EXPECT_FLOAT_EQ(p[left].y, p[right].y);
  EXPECT_GT(p[above].y, p[left].y);
  EXPECT_FLOAT_EQ(p[above].x, (p[left].x + p[right].x) / 2);
}

}  // namespace
