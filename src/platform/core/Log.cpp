/*
 * Appends each line to a list in memory and, while echo is on, copies it to standard error.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
// A static inside a function is built on first use, so logging works even from other static
// initialisers.
std::vector<std::string>& Store() {
  static std::vector<std::string> lines;
  return lines;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}
}  // namespace

void Log::Write(std::string_view line) {
  Store().emplace_back(line);
  if (Echo()) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
}

// A reference to the live list: later writes show up in it, and Clear empties it.
const std::vector<std::string>& Log::Lines() { return Store(); }

// Looks within single lines, so a fragment spanning two lines is not found.
bool Log::Contains(std::string_view fragment) {
  for (const auto& l : Store())
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::Clear() { Store().clear(); }
void Log::SetEcho(bool echo) { Echo() = echo; }

}  // namespace engine
