/*
 * Keeps local time as a start moment plus the engine's real time. The start is stored as if the
 * engine had begun at that moment, so both SetStart and the first reading subtract the time
 * already elapsed. FromCalendar and At convert between dates and plain seconds without any time
 * zone.
 */
#include "platform/core/LocalClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/core/Time.h"

namespace engine {
namespace {
// Empty means not chosen yet; the next reading then fills it from the system clock.
std::optional<int64_t>& Start() {
  static std::optional<int64_t> start;
  return start;
}

int64_t SystemLocalSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return *LocalClock::FromCalendar(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                   local.tm_min, local.tm_sec);
}
}  // namespace

std::optional<int64_t> LocalClock::FromCalendar(int year, int month, int day, int hour, int minute,
                                                int second) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  // date.ok() knows month lengths and leap years, so 30 February is refused.
  if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  const int64_t days = sys_days(date).time_since_epoch().count();
  // For example, 1970-01-02 01:00:00 is 1 * 86400 + 3600 = 90000.
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

LocalClock::Moment LocalClock::At(int64_t seconds) {
  using namespace std::chrono;
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Division rounds toward zero, so moments before 1970 need a borrowed day: -1 gives day 0 and
  // rest -1, which becomes day -1 and rest 86399, or 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const sys_days d{std::chrono::days(days)};
  const year_month_day ymd(d);
  const weekday wd(d);
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(rest / 3600),
          static_cast<int>(rest / 60 % 60),
          static_cast<int>(rest % 60),
          static_cast<int>(wd.c_encoding())};
}

int64_t LocalClock::NowSeconds() {
  // The system clock is read once, so later changes to it do not move the game's time until
  // UseSystemTime clears the start.
  if (!Start()) Start() = SystemLocalSeconds() - static_cast<int64_t>(Time::realtimeSinceStartup());
  return *Start() + static_cast<int64_t>(Time::realtimeSinceStartup());
}

int64_t LocalClock::NowMillis() {
  // Called for its side effect: it makes sure the start is set before it is read below.
  NowSeconds();
  return *Start() * 1000 + static_cast<int64_t>(static_cast<double>(Time::realtimeSinceStartup()) * 1000.0);
}

LocalClock::Moment LocalClock::Now() { return At(NowSeconds()); }

bool LocalClock::SetStart(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  // The extra %c catches trailing text. A clean "2024-03-01 08:00:00" fills six fields, while one
  // more character makes seven and is refused.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  std::optional<int64_t> at = FromCalendar(y, mo, d, h, mi, s);
  if (!at) return false;
  Start() = *at - static_cast<int64_t>(Time::realtimeSinceStartup());
  return true;
}

void LocalClock::UseSystemTime() { Start().reset(); }

}  // namespace engine
