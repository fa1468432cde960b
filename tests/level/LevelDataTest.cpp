/*
 * Checks how level text turns into lists of cell kinds and cell values. The text holds the kinds,
 * a full stop, then the values; both lists come out reversed, so the last entry written becomes
 * cell 0. Some tests hand text straight to the parser, others read numbered assets from the test
 * data folder, and the rest cover the opening board's size and the parsing of single numbers.
 * Tests of bad input also search the log, which the base fixture empties first, so a message found
 * there was caused by the test looking for it.
 */
#include <string>
#include <vector>

#include "LevelAssetTest.h"
#include "level/BoardGrid.h"
#include "level/LevelData.h"

namespace {

using Ints = std::vector<int>;

class LevelDataTest : public LevelAssetTest {};

// The stop splits kinds 1,2,3 from values 5,6,7. Counted from the end, kind 3 meets value 7 in
// cell 0 and kind 1 meets value 5 in cell 2, while valueData keeps both halves in written order.
TEST_F(LevelDataTest, LastEntryIsCellZeroAndKindsPairWithValuesFromTheEnd) {
  LevelData d = LevelData::FromText("1,2,3.5,6,7", "mapdata1");
  ASSERT_TRUE(d.loadable);
  EXPECT_EQ(d.keys, (Ints{3, 2, 1}));
  EXPECT_EQ(d.values, (Ints{7, 6, 5}));
  EXPECT_EQ(d.totalBricks, 3);
  EXPECT_EQ(d.valueData, (std::vector<std::string>{"1,2,3", "5,6,7"}));
  EXPECT_TRUE(d.problems.empty());
}

// The expected lists are in cell order, so they run backwards compared with the text beside them.
struct ParseCase {
  const char* what;
  const char* text;
  Ints keys;
  Ints values;
  int totalBricks;
};

class LevelTextCases : public LevelDataTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(LevelTextCases, ParseAsAuthorsWriteThem) {
  const ParseCase& c = GetParam();
  LevelData d = LevelData::FromText(c.text, "mapdata5");
  EXPECT_TRUE(d.loadable) << c.what;
  EXPECT_EQ(d.keys, c.keys) << c.what;
  EXPECT_EQ(d.values, c.values) << c.what;
  EXPECT_EQ(d.totalBricks, c.totalBricks) << c.what;
}

// Dropping x leaves kinds 1,2,4, which pair from the end as 4 with 7, 2 with 6 and 1 with 5. In
// "1.4,5" the only kind takes 5, and the leftover 4 is allowed. The byte-order mark is a separate
// literal because its last hex escape would otherwise swallow the digit 1. Tests are named by
// index, since gtest names cannot hold the spaces found in the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelTextCases,
    ::testing::Values(ParseCase{"trailing commas", "1,2,.5,6,", {2, 1}, {6, 5}, 2},
                      ParseCase{"doubled commas", "1,,2.5,,6", {2, 1}, {6, 5}, 2},
                      ParseCase{"line breaks and spaces", "1,\r\n 2 ,\n.\n5,\t6\n", {2, 1}, {6, 5}, 2},
                      ParseCase{"signs", "+1,-2.+3,-4", {-2, 1}, {-4, 3}, 2},
                      ParseCase{
                          "text piece skipped, pairing shifts", "1,x,2,4.5,6,7", {4, 2, 1}, {7, 6, 5}, 3},
                      ParseCase{"further parts ignored", "1.5.9,9", {1}, {5}, 1},
                      ParseCase{"every non-zero kind is a brick",
                                "13,0,18,24,1.1,1,1,1,1",
                                {1, 24, 18, 0, 13},
                                {1, 1, 1, 1, 1},
                                4},
                      ParseCase{"unused leading values", "1.4,5", {1}, {5, 4}, 1},
                      ParseCase{"int limits", "2147483647.-2147483648", {2147483647}, {-2147483648}, 1},
                      ParseCase{"byte-order mark",
                                "\xEF\xBB\xBF"
                                "1.5",
                                {1},
                                {5},
                                1}),
    [](const auto& tested) { return "case" + std::to_string(tested.index); });

struct BadCase {
  const char* text;
  const char* why;
};

class BadLevelTexts : public LevelDataTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadLevelTexts, AreNotLoadableAndSayWhy) {
  const BadCase& c = GetParam();
  LevelData d = LevelData::FromText(c.text, "mapdata7");
  EXPECT_FALSE(d.loadable) << c.text;
  EXPECT_TRUE(engine::Log::Contains(std::string("mapdata7 cannot be loaded: ") + c.why)) << c.text;
  // Calling back() on an empty list is undefined, so the test must stop here. The reason is
  // expected in the last problem, which leaves room for earlier ones.
  ASSERT_FALSE(d.problems.empty());
  EXPECT_NE(d.problems.back().find(c.why), std::string::npos);
}

// Too few values is fatal although too many is not: "1,1,1.5" leaves two kinds without a value. In
// ",,x.1" the blanks and the x are dropped, so no kind remains. The int cases sit one step outside
// the range at either end.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadLevelTexts,
    ::testing::Values(BadCase{"", "it is empty"}, BadCase{" \r\n\t", "it is empty"},
                      BadCase{"1,2,3", "it has no full stop"},
                      BadCase{"99999999999,1.1,1", "a number in it is too large for an int"},
                      BadCase{"1.2147483648", "a number in it is too large for an int"},
                      BadCase{"1.-2147483649", "a number in it is too large for an int"},
                      BadCase{".", "it has no cells"}, BadCase{",,x.1", "it has no cells"},
                      BadCase{"1,1,1.5", "it has 3 cell kinds but only 1 cell value"}),
    [](const auto& tested) { return "case" + std::to_string(tested.index); });

// Entries are numbered from 1 within their own half: 12345678901 is the third number in its text
// but entry 2 of the values.
TEST_F(LevelDataTest, SkippedTextAndOverflowNameTheEntry) {
  LevelData::FromText("1,abc,1.1,1", "mapdata3");
  EXPECT_TRUE(engine::Log::Contains("mapdata3 cell kinds: entry 2 'abc' is not a number; skipped"));
  LevelData::FromText("1.1,12345678901", "mapdata4");
  EXPECT_TRUE(engine::Log::Contains("mapdata4 cell values: entry 2 '12345678901' is too large for an int"));
}

TEST_F(LevelDataTest, LoadsTheLevelAssetByNumber) {
  EXPECT_EQ(LevelData::AssetName(12), "mapdata12");
  // Two rows written farthest first, each from left to right.
  LevelData d = LevelData::Load(1);
  ASSERT_TRUE(d.loadable);
  ASSERT_EQ(d.keys.size(), 18u);
  ASSERT_EQ(d.values.size(), 18u);
  // Columns count from the right, so the text's last entry is row 0, column 0, and the fourth
  // entry from the left of that row is column 5.
  EXPECT_EQ(d.keys[BoardGrid::CellIndex(0, 0)], 4);  // bottom right
  EXPECT_EQ(d.values[BoardGrid::CellIndex(0, 0)], 9);
  EXPECT_EQ(d.keys[BoardGrid::CellIndex(0, 8)], 3);  // bottom left
  EXPECT_EQ(d.values[BoardGrid::CellIndex(0, 8)], 7);
  EXPECT_EQ(d.keys[BoardGrid::CellIndex(0, 5)], 21);
  EXPECT_EQ(d.keys[BoardGrid::CellIndex(1, 4)], 2);
  EXPECT_EQ(d.values[BoardGrid::CellIndex(1, 4)], 5);
  EXPECT_EQ(d.keys[BoardGrid::CellIndex(1, 7)], 1);
  // The extra-ball ring, kind 21, counts as a brick beside the five numbered squares.
  EXPECT_EQ(d.totalBricks, 6);

  LevelData example = LevelData::Load(2);
  EXPECT_TRUE(example.loadable);
  EXPECT_EQ(example.keys, (Ints{3, 2, 1}));
}

TEST_F(LevelDataTest, MissingOrBrokenAssetIsNotLoadable) {
  LevelData missing = LevelData::Load(99);
  EXPECT_FALSE(missing.loadable);
  EXPECT_TRUE(engine::Log::Contains("Level 99 cannot be loaded: its asset mapdata99 is missing"));
  LevelData noStop = LevelData::Load(3);
  EXPECT_FALSE(noStop.loadable);
  EXPECT_TRUE(engine::Log::Contains("mapdata3 cannot be loaded: it has no full stop"));
}

// 90 entries: the last 81 fill the board, the first 9 are the row that enters first.
TEST_F(LevelDataTest, LongLevelKeepsItsFirstRowForTheTop) {
  std::string kinds, values;
  for (int i = 1; i <= 90; ++i) {
    kinds += std::to_string(i) + (i % 9 == 0 ? ",\n" : ",");
    values += std::to_string(1000 + i) + ",";
  }
  // Trailing commas and line breaks add no entries, so 90 remain. Entry i lands in cell 90 - i:
  // entry 10 is cell 80, the last one of the opening board, and entry 9 is cell 81, the first one
  // beyond it.
  LevelData d = LevelData::FromText(kinds + "." + values, "mapdata30");
  ASSERT_TRUE(d.loadable);
  ASSERT_EQ(d.keys.size(), 90u);
  EXPECT_EQ(d.keys[0], 90);
  EXPECT_EQ(d.values[0], 1090);
  EXPECT_EQ(d.keys[80], 10);
  EXPECT_EQ(d.keys[81], 9);  // last entry of the first written row: entering row, right
  EXPECT_EQ(d.keys[89], 1);
  EXPECT_EQ(d.values[89], 1001);
  EXPECT_EQ(LevelData::OpeningCells(static_cast<int>(d.keys.size())), 81);
}

TEST_F(LevelDataTest, OpeningBoardTakesAtMostOneFullBoard) {
  // A short level opens with all its cells; above 81 the rest are held back, so 90 cells open with
  // 81.
  for (auto [cells, opening] :
       std::vector<std::pair<int, int>>{{0, 0}, {3, 3}, {63, 63}, {80, 80}, {81, 81}, {90, 81}})
    EXPECT_EQ(LevelData::OpeningCells(cells), opening) << cells;
}

TEST_F(LevelDataTest, ParseIntAcceptsWhatTheFormatAllows) {
  struct Case {
    const char* piece;
    LevelData::IntParse result;
    int value;
  };
  using R = LevelData::IntParse;
  // Space around a number is accepted but not inside it. The twenty-digit case must still be
  // reported as too large, not as text.
  for (const Case& c :
       {Case{" 12\r\n", R::Ok, 12}, Case{"-0", R::Ok, 0}, Case{"+7", R::Ok, 7}, Case{"", R::Empty, 0},
        Case{" \n", R::Empty, 0}, Case{"1 2", R::NotANumber, 0}, Case{"1.5", R::NotANumber, 0},
        Case{"0x10", R::NotANumber, 0}, Case{"+", R::NotANumber, 0}, Case{"--1", R::NotANumber, 0},
        Case{"2147483648", R::TooLarge, 0}, Case{"-99999999999999999999", R::TooLarge, 0}}) {
    int v = 0;
    EXPECT_EQ(LevelData::ParseInt(c.piece, v), c.result) << "'" << c.piece << "'";
    // The output is checked only on success; nothing is promised here about it after a failure.
    if (c.result == R::Ok) {
      EXPECT_EQ(v, c.value) << c.piece;
    }
  }
}

}  // namespace
