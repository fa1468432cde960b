#pragma once
#include <string>
#include <string_view>

#include "platform/core/Color32.h"

// Every key of the two preference stores, named once. The stored text of a key never changes:
// it is what players' devices already hold.
class DataString {
 public:
  // Preference store: progress and the level in progress.
  static constexpr const char* levelUnlock = "b";  // highest unlocked level, from 1
  static constexpr const char* scorePlaying = "d";
  static constexpr const char* levelPlaying = "e";  // level of the saved level (restore)
  static constexpr const char* totalBallPlaying = "f";
  static constexpr const char* maxScorePlaying = "g";
  static constexpr const char* key = "h";      // cell kinds of the saved level
  static constexpr const char* value = "i";    // cell values of the saved level
  static constexpr const char* playing = "j";  // 1 while a level can be resumed
  static constexpr const char* posXFirstBall = "m";
  static constexpr const char* posYFirstBall = "n";
  static constexpr const char* levelSave = "o";  // level of the saved level (resume decision)
  static constexpr const char* hasReviewed = "hasreviewedd";
  static constexpr const char* ballWindowSetUp = "already1";
  static constexpr const char* firstRunSetUp = "already11229";
  static constexpr const char* dailyTimer = "_timer";
  static constexpr const char* dailyDate = "_date";
  // Kept with the saved level beside its first keys, so that it resumes as it stood.
  static constexpr const char* continuesPlaying = "continuesPlaying";  // continues used in it
  static constexpr const char* powerupPlaying = "powerupPlaying";  // 1: its next volley holds bought balls

  // Obscured store: the balance and the ball purchases.
  static constexpr const char* diamonds = "diamonds";
  static constexpr const char* selectedSize = "selectedSize";
  static constexpr const char* mustRevert = "mustRevert";  // 1 while "selectedSize" is lent
  static constexpr const char* colorsBought = "ColorsBought";
  static constexpr const char* usingColor = "UsingColor";

  // Composed keys.
  // Best stars of a level (preference store): "12" for level 12.
  static std::string LevelKey(int level) { return std::to_string(level); }
  // The first-win reward of a level has been paid (preference store): "12gotDiamonds".
  static std::string RewardKey(int level) { return LevelKey(level) + "gotDiamonds"; }
  // A ball size is owned (obscured store): "boughtXS".
  static std::string BoughtKey(std::string_view size) { return "bought" + std::string(size); }
  // A ball colour is owned (obscured store): "RGBA(255, 255, 255, 255)".
  static std::string ColorKey(engine::Color32 c) {
    return "RGBA(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
  }
};
