/*
 * Tells the date and time through a replaceable source and converts between calendar fields and
 * seconds since 1970. Now asks the shared Source first and falls back to the system's local time
 * when none is set. Both conversions count in 400-year eras of 146097 days, which also covers
 * dates before 1970.
 */
#include "platform/core/Clock.h"

#include <ctime>

namespace engine {
namespace {
std::function<DateTime()>& Source() {
  static std::function<DateTime()> source;
  return source;
}
// Days from civil, after Howard Hinnant's algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last: January 1970 is month index 10 of
  // 1969, and the offset 719468 then makes 1970-01-01 day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

int64_t DateTime::ToSeconds() const {
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t s) {
  // Rounds down, not toward zero, so rem stays within 0..86399: -1 gives day -1 and rem 86399,
  // which is 23:59:59 on 1969-12-31.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t rem = s - days * 86400;
  int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  DateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem / 60 % 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

int DateTime::DayOfWeek() const {
  int64_t days = DaysFromCivil(year, month, day);
  // Day 0 was a Thursday, hence the 4. The second branch keeps earlier days within 0..6: day -5
  // gives 0 + 6, a Saturday.
  return static_cast<int>(days >= -4 ? (days + 4) % 7 : (days + 5) % 7 + 6);
}

DateTime Clock::Now() {
  if (Source()) return Source()();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void Clock::SetFixed(DateTime t) {
  Source() = [t] { return t; };
}
void Clock::SetSource(std::function<DateTime()> source) { Source() = std::move(source); }
void Clock::UseSystem() { Source() = nullptr; }

}  // namespace engine
