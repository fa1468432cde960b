/*
 * Reads the leaderboard list into bounds per board, all or nothing: the first bad entry empties
 * the list and puts the cause in error, so callers must check error before they trust a missing
 * board.
 */
#include "BoardList.h"

#include <nlohmann/json.hpp>

#include "Validation.h"

namespace server {
namespace {

using nlohmann::json;

bool IsScore(const json& value) {
  // Whole numbers from 0 parse as unsigned, so those above INT64_MAX are refused before Parse
  // converts them to signed bounds.
  return value.is_number_integer() &&
         (value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)
                                     : value.get<std::int64_t>() >= 0);
}

}  // namespace

BoardList BoardList::Parse(const std::string& document) {
  BoardList list;
  const json parsed = json::parse(document, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    list.error = "not a JSON object";
    return list;
  }
  for (const auto& board : parsed.items()) {
    const std::string& id = board.key();
    const json& declared = board.value();
    const auto fail = [&](const std::string& why) {
      // Drops the boards already accepted in this loop as well.
      list.boards.clear();
      list.error = "board \"" + id.substr(0, kMaxIdLength) + "\": " + why;
      return list;
    };
    if (!IsValidId(id)) return fail("not a board id");
    if (!declared.is_object()) return fail("not an object");
    for (const auto& [key, value] : declared.items()) {
      // A misspelt key would quietly change the bounds: refuse it.
      if (key != "min" && key != "max") return fail("unknown field \"" + key + "\"");
      if (!IsScore(value)) return fail("\"" + key + "\" must be a whole number from 0");
    }
    if (!declared.contains("max")) return fail("\"max\" missing");
    // {"max": 50} gives 0 to 50. Equal ends pass and leave a single valid score.
    Bounds bounds{declared.value("min", std::int64_t{0}), declared["max"].get<std::int64_t>()};
    if (bounds.min > bounds.max) return fail("\"min\" above \"max\"");
    list.boards.emplace(id, bounds);
  }
  return list;
}

}  // namespace server
