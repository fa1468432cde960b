/*
 * Appends ad events, stamped with real time and the level in play, to one in-memory list that the
 * engine's reset empties.
 */
#include "platform/services/AdCalls.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
std::vector<AdCall>& Calls() {
  static std::vector<AdCall> calls;
  return calls;
}

// Static initialisation runs the lambda and so registers the reset; the bool only gives it
// something to initialise.
[[maybe_unused]] const bool kReset = [] {
  Engine::RegisterReset([] { Calls().clear(); });
  return true;
}();
}  // namespace

void AdCalls::Record(const std::string& event, const std::string& source) {
  Calls().push_back({Time::realtimeSinceStartup(), event, levelNow ? levelNow() : 0, source});
}

const std::vector<AdCall>& AdCalls::All() { return Calls(); }

void AdCalls::Clear() { Calls().clear(); }

}  // namespace engine
