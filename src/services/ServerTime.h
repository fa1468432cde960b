#pragma once
#include <string>
#include <string_view>

// One answer of the time service: "YYYY-MM-DD/HH:MM:SS", anything after a second "/" ignored.
// Anything else is refused, so a broken answer is never read as a date.
struct ServerTime {
  std::string date;      // "YYYY-MM-DD"
  std::string time;      // "HH:MM:SS"
  int dateNumber = 0;    // year x 10000 + month x 100 + day
  int secondsOfDay = 0;  // the time of day as a span

  static bool Read(std::string_view body, ServerTime& out);
  // "HH:MM:SS" (hours 0-23) to seconds; -1 when it is not one.
  static int ReadTimeOfDay(std::string_view text);
};
