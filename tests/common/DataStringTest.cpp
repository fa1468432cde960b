// The stored text of every key: players' devices hold these, so a name may move but its text
// never changes.
#include <gtest/gtest.h>

#include <string>

#include "common/DataString.h"

namespace {

// Compares what the code produces with literals written out here, so renaming a constant passes
// while altering its text fails. LevelKey(12) must give "12" and RewardKey(12) "12gotDiamonds":
// both start with the level number, and only the suffix keeps the two entries apart.
TEST(DataStringTest, EveryKeyKeepsItsStoredText) {
  // The rows own their strings, because the builders at the end of the table may return
  // temporaries that have to outlive the initialiser.
  const struct {
    std::string key, text;
  } cases[] = {
      {DataString::levelUnlock, "b"},
      {DataString::scorePlaying, "d"},
      {DataString::levelPlaying, "e"},
      {DataString::totalBallPlaying, "f"},
      {DataString::maxScorePlaying, "g"},
      {DataString::key, "h"},
      {DataString::value, "i"},
      {DataString::playing, "j"},
      {DataString::posXFirstBall, "m"},
      {DataString::posYFirstBall, "n"},
      {DataString::levelSave, "o"},
      {DataString::hasReviewed, "hasreviewedd"},
      {DataString::ballWindowSetUp, "already1"},
      {DataString::firstRunSetUp, "already11229"},
      {DataString::dailyTimer, "_timer"},
      {DataString::dailyDate, "_date"},
      {DataString::diamonds, "diamonds"},
      {DataString::selectedSize, "selectedSize"},
      {DataString::mustRevert, "mustRevert"},
      {DataString::colorsBought, "ColorsBought"},
      {DataString::usingColor, "UsingColor"},
      {DataString::LevelKey(12), "12"},
      {DataString::LevelKey(1), "1"},
      {DataString::RewardKey(12), "12gotDiamonds"},
      {DataString::BoughtKey("XS"), "boughtXS"},
      {DataString::ColorKey({255, 255, 255, 255}), "RGBA(255, 255, 255, 255)"},
      {DataString::ColorKey({0, 128, 7, 1}), "RGBA(0, 128, 7, 1)"},
  };
  // A mismatch does not stop the loop, so one run shows each key that moved.
  for (const auto& c : cases) EXPECT_EQ(c.key, c.text);
}

}  // namespace
