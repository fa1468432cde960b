#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace server {

// DIR/boards.json: the leaderboards this server keeps, {"<board id>": {"max": N}} with an
// optional "min" (default 0), and the scores each takes, min to max.
struct BoardList {
  static constexpr const char* kFile = "boards.json";

  struct Bounds {
    std::int64_t min = 0;
    std::int64_t max = 0;
  };
  std::map<std::string, Bounds> boards;
  std::string error;  // set when the document is not such a list; then no board is declared

  static BoardList Parse(const std::string& document);
};

}  // namespace server
