#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// At most `perMinute` uses a minute for each key (a client's address, a player): a bucket of
// that many uses per key, refilled evenly over the minute, so a burst of the whole minute's
// allowance passes and then one use every 60/perMinute seconds. 0 per minute allows everything.
// Kept in this copy's memory: behind a balancer over n copies a key gets up to n times as much.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RateLimiter(int perMinute);

  // 0 when `key` may go on (the use is counted), else the whole seconds until it may.
  int Take(const std::string& key, Clock::time_point now = Clock::now());

 private:
  void Sweep(Clock::time_point now);

  int perMinute_;
  Clock::duration interval_;  // between uses, once the burst is spent
  Clock::duration burst_;     // how far ahead of now a key's uses may run
  std::mutex mutex_;
  // Per key, the moment its uses so far are paid off (a whole minute's allowance is free again
  // `burst_` + `interval_` after it); whole clock ticks, so no rounding drifts.
  std::unordered_map<std::string, Clock::time_point> paidOff_;
  Clock::time_point lastSweep_;
};

}  // namespace server
