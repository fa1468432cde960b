/*
 * Checks how the text of start-ball counts becomes a list and how a level finds its count in it. A
 * table of texts goes through Parse, each with the list and log message it should give. The
 * loading tests then go through the asset folder, where a missing asset gives no list at all, not
 * an empty one.
 */
#include <string>
#include <vector>

#include "LevelAssetTest.h"
#include "level/StartBallList.h"

namespace {

using Ints = std::vector<int>;

class StartBallListTest : public LevelAssetTest {};

TEST_F(StartBallListTest, OneCountALineInLevelOrder) {
  struct Case {
    const char* text;
    Ints counts;
    const char* log;  // expected fragment, or nullptr for a quiet parse
  };
  // Blank lines at the end are ignored, but a bad line ends the list where it stands: in
  // "10\n\n12" the 12 is dropped, not moved up to level 2.
  for (const Case& c : {
           Case{"10\n12\n15", {10, 12, 15}, nullptr},
           Case{"10\r\n12\r\n", {10, 12}, nullptr},
           Case{" 7 \n\n\n", {7}, nullptr},
           Case{"", {}, nullptr},
           Case{"10\n\n12", {10}, "ball_starting line 2 is empty; levels from 2 on have no start-ball count"},
           Case{"10\nx\n12", {10}, "ball_starting line 2 is not a whole number"},
           Case{"10\n99999999999", {10}, "ball_starting line 2 holds a number too large for an int"},
       }) {
    engine::Log::Clear();
    EXPECT_EQ(StartBallList::Parse(c.text), c.counts) << c.text;
    if (c.log) {
      EXPECT_TRUE(engine::Log::Contains(c.log)) << c.text;
    } else {
      EXPECT_TRUE(engine::Log::Lines().empty()) << c.text;
    }
  }
}

TEST_F(StartBallListTest, LoadsTheAssetAndAnswersPerLevel) {
  auto counts = StartBallList::Load();
  ASSERT_TRUE(counts.has_value());
  EXPECT_EQ(*counts, (Ints{10, 12, 15}));
  EXPECT_EQ(StartBallList::CountFor(*counts, 1), 10);
  // Levels count from 1, so level 3 reads the third entry, 15.
  EXPECT_EQ(StartBallList::CountFor(*counts, 3), 15);
  EXPECT_EQ(StartBallList::CountFor(*counts, 4), std::nullopt);
  EXPECT_TRUE(engine::Log::Contains("Level 4 has no start-ball count: ball_starting has 3 lines"));
  EXPECT_EQ(StartBallList::CountFor(*counts, 0), std::nullopt);
}

TEST_F(StartBallListTest, MissingAssetGivesNothing) {
  engine::Paths::SetLevelDir(BRICKSHOT_TEST_DATA "/no-such-folder");
  EXPECT_EQ(StartBallList::Load(), std::nullopt);
  EXPECT_TRUE(engine::Log::Contains("ball_starting is missing"));
}

}  // namespace
