#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AdCall {
  float t;  // real seconds since start
  std::string event;
  int level;
  std::string source;
};

// Every call into the ad SDKs and every outcome they report, in order, for the driver and tests.
class AdCalls {
 public:
  static void Record(const std::string& event, const std::string& source);
  static const std::vector<AdCall>& All();
  static void Clear();
  // The game's level in play, asked at each record (0 when nothing tells).
  static inline std::function<int()> levelNow;
};

}  // namespace engine
