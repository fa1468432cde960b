#pragma once
#include <cstdint>

// A "startNotify" call as the schedule tests compare it: id, delay from now (ms), vibration.
struct SentNotification {
  int64_t id;
  int64_t delay;
  int64_t vibrate;
  bool operator==(const SentNotification&) const = default;
};

inline constexpr int64_t kHourMs = 3600LL * 1000;
inline constexpr int64_t kDayMs = 24 * kHourMs;
