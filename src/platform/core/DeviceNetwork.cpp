#include "platform/core/DeviceNetwork.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

namespace engine {
namespace {
// Reading the routes costs tens of microseconds of system calls, and the game asks in bursts (an
// ad request asks twice, each web request once): one reading serves a second.
constexpr std::chrono::milliseconds kFresh{1000};

bool ReadRoutes() {
  // A default route on Linux means a network is there.
  std::ifstream routes("/proc/net/route");
  std::string iface, dest;
  std::getline(routes, iface);  // header
  while (routes >> iface >> dest) {
    if (dest == "00000000" && iface != "lo") return true;
    std::getline(routes, iface);
  }
  return false;
}
}  // namespace

bool DeviceHasNetwork() {
  using Clock = std::chrono::steady_clock;
  static std::atomic<int64_t> readAt{INT64_MIN};  // steady clock ticks
  static std::atomic<bool> answer{false};
  const int64_t now = Clock::now().time_since_epoch().count();
  const int64_t at = readAt.load(std::memory_order_acquire);
  if (at != INT64_MIN && now - at < std::chrono::duration_cast<Clock::duration>(kFresh).count())
    return answer.load(std::memory_order_relaxed);
  const bool up = ReadRoutes();
  answer.store(up, std::memory_order_relaxed);
  readAt.store(now, std::memory_order_release);
  return up;
}

}  // namespace engine
