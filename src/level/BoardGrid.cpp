/*
 * Lists the 81 board positions row by row, so a position's place in the list is its cell index.
 */
#include "level/BoardGrid.h"

std::vector<engine::Vector2> BoardGrid::Positions(float xStart, float yStart, float xSpace, float ySpace) {
  std::vector<engine::Vector2> out;
  out.reserve(kCells);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      out.emplace_back(xStart - static_cast<float>(c) * (xSpace + 1),
                       yStart + static_cast<float>(r) * (ySpace + 1));
  return out;
}
