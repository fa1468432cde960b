#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The one diagnostic log: plain text lines, kept in memory so tests and the driver can read
// every one. Warnings and errors (Write) go to standard error; trace lines (Debug) only with
// SetVerbose(true), the --verbose flag.
class Log {
 public:
  static void Write(std::string_view line);
  static void Debug(std::string_view line);
  static const std::vector<std::string>& Lines();
  static bool Contains(std::string_view fragment);
  static void Clear();
  // Headless tests keep standard error quiet; the lines are still kept.
  static void SetEcho(bool echo);
  static void SetVerbose(bool verbose);
};

}  // namespace engine
