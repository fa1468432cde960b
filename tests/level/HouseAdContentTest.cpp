// The level pictures of the game's house ads: the opening board's rows that hold something,
// farthest first, each read left to right as the level is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/HouseAdContent.h"
#include "level/LevelAssetTest.h"

namespace {

std::vector<std::string> Labels(const std::vector<engine::HouseAdTile>& tiles) {
  std::vector<std::string> out;
  for (const auto& t : tiles) out.push_back(t.empty ? "." : t.label);
  return out;
}

using HouseAdContentTest = LevelAssetTest;

TEST_F(HouseAdContentTest, ALevelPictureShowsTheBoardAsWrittenWithItsNumbers) {
  // mapdata1: a doubled square shows twice its value, the extra-ball ring a plus.
  const std::vector<std::string> expected = {".", "5", ".", ".", "10", ".", ".", "5", ".",  //
                                             "7", ".", ".", "+", ".",  ".", ".", ".", "9"};
  EXPECT_EQ(Labels(HouseAdContent::LevelTiles(1)), expected);
}

TEST_F(HouseAdContentTest, AMissingLevelGivesNoPicture) {
  EXPECT_TRUE(HouseAdContent::LevelTiles(999).empty());
}

}  // namespace
