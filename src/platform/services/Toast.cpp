/*
 * Holds one message and the real time at which it ends. No timer runs: Current compares the clock
 * whenever it is asked.
 */
#include "platform/services/Toast.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
struct Shown {
  std::string text;
  float until = -1;
};

Shown& Now() {
  static Shown shown;
  return shown;
}

[[maybe_unused]] const bool kReset = [] {
  Engine::RegisterReset([] { Now() = Shown{}; });
  return true;
}();
}  // namespace

void Toast::Show(const std::string& text) {
  Log::Write("Toast: " + text);
  Now() = {text, Time::realtimeSinceStartup() + kSeconds};
}

std::optional<std::string> Toast::Current() {
  const Shown& s = Now();
  // The negative start value means nothing was shown yet. Shown at 10.0, a toast is gone at 12.0.
  if (s.until < 0 || Time::realtimeSinceStartup() >= s.until) return std::nullopt;
  return s.text;
}

}  // namespace engine
