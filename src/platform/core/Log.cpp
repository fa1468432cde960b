/*
 * Keeps diagnostic lines in one in-memory list and copies them to standard error when the two
 * switches allow it. Write and Debug both store the line and differ only in when they echo it.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<std::string>& Store() {
  static std::vector<std::string> lines;
  return lines;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}
bool& Verbose() {
  static bool verbose = false;
  return verbose;
}
// Storing doesn't depend on `show`, so Contains also finds lines that were never printed.
void Keep(std::string_view line, bool show) {
  Store().emplace_back(line);
  if (show) {
    // A string_view need not end in a null, so the length is passed.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
}
}  // namespace

void Log::Write(std::string_view line) { Keep(line, Echo()); }
void Log::Debug(std::string_view line) { Keep(line, Echo() && Verbose()); }

const std::vector<std::string>& Log::Lines() { return Store(); }

bool Log::Contains(std::string_view fragment) {
  for (const auto& l : Store())
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::Clear() { Store().clear(); }
void Log::SetEcho(bool echo) { Echo() = echo; }
void Log::SetVerbose(bool verbose) { Verbose() = verbose; }

}  // namespace engine
