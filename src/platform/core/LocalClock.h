#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The device's local date and time: the moment set at start (the system's local time, or a
// chosen one) moved on by the engine's real clock, so tests and driver runs can pick the day.
class LocalClock {
 public:
  struct Moment {
    int year, month, day, hour, minute, second;
    int weekday;  // Sunday = 0
  };
  // Seconds of a zone-free calendar (days since 1970-01-01 × 86400 + time of day).
  static int64_t NowSeconds();
  static int64_t NowMillis();
  static Moment Now();
  static Moment At(int64_t seconds);
  static std::optional<int64_t> FromCalendar(int year, int month, int day, int hour, int minute, int second);
  // "YYYY-MM-DD HH:MM:SS"; false (nothing changed) when it cannot be read.
  static bool SetStart(const std::string& text);
  static void UseSystemTime();
};

}  // namespace engine
