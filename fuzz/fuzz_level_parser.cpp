// The level text parser and the start-ball parser on arbitrary text. Besides not crashing,
// a level that says it is loadable must be one the level start can use as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "level/LevelData.h"
#include "level/StartBallList.h"
#include "platform/core/Log.h"

namespace {
void Require(bool ok, const char* what) {
  if (ok) return;
  engine::Log::SetEcho(true);
  engine::Log::Write(std::string("fuzz_level_parser: broken promise: ") + what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  LevelData d = LevelData::FromText(text, "mapdata1");
  Require(d.totalBricks == LevelData::CountBricks(d.keys), "totalBricks counts the non-zero kinds");
  if (d.loadable) {
    Require(!d.keys.empty(), "a loadable level has cells");
    Require(d.values.size() >= d.keys.size(), "every cell of a loadable level has a value");
    Require(d.valueData.size() >= 2, "a loadable level has kinds and values");
    const int opening = LevelData::OpeningCells(static_cast<int>(d.keys.size()));
    Require(opening >= 1 && opening <= 81 && opening <= static_cast<int>(d.keys.size()),
            "the opening board fits");
  } else {
    Require(!d.problems.empty(), "an unloadable level says why");
  }

  // The level start's own path: the same parts parsed by the controller's steps.
  std::vector<int> kinds;
  LevelData::ParseCells(d.valueData.empty() ? std::string_view() : std::string_view(d.valueData[0]), kinds,
                        "kinds");
  if (d.loadable) Require(kinds == d.keys, "the controller reads the kinds the loader read");

  const std::vector<int> balls = StartBallList::Parse(text);
  if (!balls.empty()) {
    // A count below 1 reads as none (the level then starts with one ball).
    Require(StartBallList::CountFor(balls, 1).has_value() == (balls[0] >= 1),
            "level 1 has its count exactly when it is at least 1");
    Require(!StartBallList::CountFor(balls, static_cast<int>(balls.size()) + 1).has_value(),
            "one past the end has none");
  }
  return 0;
}
