/*
 * Turns the start-ball asset into a vector whose index is the level number minus one, and looks
 * levels up in it. Load reads the text and hands it to Parse; CountFor then works on the list the
 * caller kept. Failures are logged and come back as an empty optional or a shortened list.
 */
#include "level/StartBallList.h"

#include <string>

#include "level/LevelData.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {
// The list lives with the levels, in the level folder.
bool InLevelFolder(std::string_view name) { return name == StartBallList::kAssetName; }
// The comma expression exists for its side effect: the name test is registered during static
// initialization.
[[maybe_unused]] const bool kInLevelFolder = (engine::Resources::AddLevelAssets(InLevelFolder), true);
}  // namespace

std::optional<std::vector<int>> StartBallList::Load() {
  std::string why;
  auto text = engine::Resources::LoadText(kAssetName, why);
  if (!text) {
    engine::Log::Write(std::string("No level has a start-ball count: ") +
                       (why == engine::Resources::kMissing ? std::string(kAssetName) + " " + why : why));
    return std::nullopt;
  }
  std::vector<int> counts = Parse(*text);
  if (counts.empty()) {
    engine::Log::Write(std::string("No level has a start-ball count: ") + kAssetName + " holds none");
    return std::nullopt;
  }
  return counts;
}

std::vector<int> StartBallList::Parse(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  // Text ending in a line feed yields a final empty piece: "3\n5\n" is cut into "3", "5" and "",
  // and the trimming below removes the last.
  for (size_t from = 0;;) {
    size_t lf = text.find('\n', from);
    lines.push_back(text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from));
    if (lf == std::string_view::npos) break;
    from = lf + 1;
  }
  int dummy = 0;
  while (!lines.empty() && LevelData::ParseInt(lines.back(), dummy) == LevelData::IntParse::Empty)
    lines.pop_back();

  std::vector<int> counts;
  counts.reserve(lines.size());
  // A blank line between numbers survives the trimming and stops the list: "3\n\n5" gives only 3,
  // so the 5 never slides down to level 2. Zero and negative numbers are kept in place here and
  // refused by CountFor.
  for (size_t i = 0; i < lines.size(); ++i) {
    int v = 0;
    const auto result = LevelData::ParseInt(lines[i], v);
    if (result != LevelData::IntParse::Ok) {
      const char* why = result == LevelData::IntParse::Empty      ? "is empty"
                        : result == LevelData::IntParse::TooLarge ? "holds a number too large for an int"
                                                                  : "is not a whole number";
      engine::Log::Write(std::string(kAssetName) + " line " + std::to_string(i + 1) + " " + why +
                         "; levels from " + std::to_string(i + 1) + " on have no start-ball count");
      break;
    }
    counts.push_back(v);
  }
  return counts;
}

std::optional<int> StartBallList::CountFor(const std::vector<int>& startBalls, int level) {
  // Testing for level below 1 first keeps a negative number out of the unsigned cast.
  if (level < 1 || static_cast<size_t>(level) > startBalls.size()) {
    engine::Log::Write("Level " + std::to_string(level) + " has no start-ball count: " + kAssetName +
                       " has " + std::to_string(startBalls.size()) + " lines");
    return std::nullopt;
  }
  const int count = startBalls[static_cast<size_t>(level) - 1];
  if (count < 1) {
    // No ball would ever land and the turn would never end.
    engine::Log::Write("Level " + std::to_string(level) + " has no usable start-ball count: " + kAssetName +
                       " line " + std::to_string(level) + " holds " + std::to_string(count));
    return std::nullopt;
  }
  return count;
}
