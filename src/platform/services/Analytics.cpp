/*
 * Records each named event twice, as a JSON line added to a file and as an entry in a list in
 * memory.
 */
#include "platform/services/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/ValueJson.h"
#include "platform/core/Paths.h"

namespace engine {
namespace {
std::vector<AnalyticsEvent>& Store() {
  static std::vector<AnalyticsEvent> events;
  return events;
}
}  // namespace

void Analytics::CustomEvent(const std::string& name) { CustomEvent(name, {}); }

void Analytics::CustomEvent(const std::string& name, std::map<std::string, Value> data) {
  nlohmann::json line = {{"name", name}, {"data", nlohmann::json::object()}};
  for (auto& [k, v] : data) line["data"][k] = ToJson(v);
  std::ofstream out(Paths::DataDir() + "/analytics.jsonl", std::ios::app);
  // If the file can't be opened the line is lost, but the event still reaches the list.
  if (out) out << line.dump() << '\n';
  Store().push_back({name, std::move(data)});
}

const std::vector<AnalyticsEvent>& Analytics::Events() { return Store(); }
// Empties the list only; the file keeps its lines.
void Analytics::Clear() { Store().clear(); }

}  // namespace engine
