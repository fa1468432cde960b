/*
 * Maps level cell kinds to the pools that hold their pieces, and answers questions about whole
 * lists of kinds.
 */
#include "level/CellKind.h"

#include <algorithm>
#include <set>

// Callers match these names exactly against scene object names, so the uneven spellings must stay.
// Both square kinds share one pool; only the number shown tells them apart.
const char* CellKind::PoolName(int kind) {
  switch (kind) {
    case kSquare:
    case kDoubledSquare:
      return "squarePooler";
    case kTriangleBottomLeft:
      return "triangleBottomLeftPooler";
    case kTriangleBottomRight:
      return "triagleBottomRightPooler";
    case kTriangleTopRight:
      return "triagleTopRightPooler";
    case kTriangleTopLeft:
      return "triagleTopLeftPooler";
    case kBombHorizontal:
      return "squareHorizontalBomPooler";
    case kBombVertical:
      return "squareVerticalBomPooler";
    case kBombCross:
      return "squareCrossBomPooler";
    case kBombSquare:
      return "squareSquareBomPooler";
    case kLaserHorizontal:
      return "laserHorizontalPooler";
    case kLaserVertical:
      return "laserVerticalPooler";
    case kLaserCross:
      return "laserCrossPooler";
    case kPlusBall:
      return "plusBallPooler";
    case kXoay:
      return "xoayPooler";
    default:
      return nullptr;
  }
}

bool CellKind::AnyBlock(const std::vector<int>& kinds) {
  return std::any_of(kinds.begin(), kinds.end(), IsBlock);
}

// The set drops repeats and sorts: 30, 0, 1, 12, 30 gives 12, 30.
std::vector<int> CellKind::UnknownKinds(const std::vector<int>& kinds) {
  std::set<int> unknown;
  for (int k : kinds)
    if (k != kEmpty && !PoolName(k)) unknown.insert(k);
  return {unknown.begin(), unknown.end()};
}
