#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace engine {

struct AnalyticsEvent {
  std::string name;
  std::map<std::string, Value> data;
};

// Named events with optional key-value data, appended as JSON lines to analytics.jsonl in the
// data folder. The driver reads the events of this run.
class Analytics {
 public:
  static void CustomEvent(const std::string& name);
  static void CustomEvent(const std::string& name, std::map<std::string, Value> data);
  static const std::vector<AnalyticsEvent>& Events();
  static void Clear();
};

}  // namespace engine
