#pragma once
#include <optional>
#include <string_view>
#include <vector>

// The start-ball asset "ball_starting": one whole number a line, line L holding the balls
// level L starts with.
class StartBallList {
 public:
  static constexpr const char* kAssetName = "ball_starting";

  // The counts in line order; nothing when the asset is missing or holds no count.
  static std::optional<std::vector<int>> Load();
  // Lines are cut at line feeds; white space around a number (a carriage return too) is
  // fine. Blank lines at the end are ignored. The first line that is not a number ends the
  // list there, with a log line, so that no level is given another level's count.
  static std::vector<int> Parse(std::string_view text);
  // The count of `level` (from 1), or nothing with a log line when the list has none or a
  // count below 1.
  static std::optional<int> CountFor(const std::vector<int>& startBalls, int level);
};
