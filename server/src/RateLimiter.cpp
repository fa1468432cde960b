#include "RateLimiter.h"

#include <algorithm>

namespace server {

RateLimiter::RateLimiter(int perMinute)
    : perMinute_(perMinute),
      interval_(perMinute > 0 ? Clock::duration(std::chrono::minutes(1)) / perMinute : Clock::duration()),
      burst_(interval_ * std::max(0, perMinute - 1)) {}

// Keys whose uses are paid off say nothing a new key would not: dropping them bounds the memory
// by the keys of the last minute.
void RateLimiter::Sweep(Clock::time_point now) {
  if (now - lastSweep_ < std::chrono::minutes(1)) return;
  lastSweep_ = now;
  std::erase_if(paidOff_, [&](const auto& entry) { return entry.second <= now; });
}

int RateLimiter::Take(const std::string& key, Clock::time_point now) {
  if (perMinute_ <= 0) return 0;
  std::lock_guard lock(mutex_);
  Sweep(now);
  Clock::time_point& paidOff = paidOff_.try_emplace(key, now).first->second;
  const Clock::time_point from = std::max(paidOff, now);
  if (from - now > burst_) {
    const auto wait = from - burst_ - now;
    return std::max<int>(1, static_cast<int>(std::chrono::ceil<std::chrono::seconds>(wait).count()));
  }
  paidOff = from + interval_;
  return 0;
}

}  // namespace server
