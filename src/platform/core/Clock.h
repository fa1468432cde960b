#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// A calendar date and time of day on the device.
struct DateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
  // Seconds since 1970-01-01 00:00:00, taking the fields as given (no time zone).
  int64_t ToSeconds() const;
  static DateTime FromSeconds(int64_t seconds);
  DateTime AddSeconds(int64_t s) const { return FromSeconds(ToSeconds() + s); }
  int DayOfWeek() const;  // 0 = Sunday
};

// The device's local date and time. Tests set a fixed or advancing clock.
class Clock {
 public:
  static DateTime Now();
  static void SetFixed(DateTime t);
  // Time as a function of the game's real time since start, e.g. for simulated runs.
  static void SetSource(std::function<DateTime()> source);
  static void UseSystem();
};

}  // namespace engine
