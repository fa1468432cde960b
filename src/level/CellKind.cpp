#include "level/CellKind.h"

#include <algorithm>
#include <set>

const char* CellKind::PoolName(int kind) {
  switch (kind) {
    case 1:
    case 2: return "squarePooler";
    case 3: return "triangleBottomLeftPooler";
    case 4: return "triagleBottomRightPooler";
    case 5: return "triagleTopRightPooler";
    case 6: return "triagleTopLeftPooler";
    case 7: return "squareHorizontalBomPooler";
    case 8: return "squareVerticalBomPooler";
    case 9: return "squareCrossBomPooler";
    case 10: return "squareSquareBomPooler";
    case 18: return "laserHorizontalPooler";
    case 19: return "laserVerticalPooler";
    case 20: return "laserCrossPooler";
    case 21: return "plusBallPooler";
    case 24: return "xoayPooler";
    default: return nullptr;
  }
}

bool CellKind::AnyBlock(const std::vector<int>& kinds) {
  return std::any_of(kinds.begin(), kinds.end(), IsBlock);
}

std::vector<int> CellKind::UnknownKinds(const std::vector<int>& kinds) {
  std::set<int> unknown;
  for (int k : kinds)
    if (k != kEmpty && !PoolName(k)) unknown.insert(k);
  return {unknown.begin(), unknown.end()};
}
