/*
 * Gives the local date and time as text, from a clock file when one is set and otherwise from the
 * system clock. The constructor puts the zone into the process environment, and Now depends on
 * that through localtime_r; file time is taken as it stands. Both paths give the same format, and
 * failures come back as text in Reading. The constructor does not check the zone, so IsKnownZone
 * has to be asked first.
 */
#include "ServerClock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace server {
namespace {

constexpr std::size_t kMaxClockFileBytes = 256;

std::string ZoneDirectory() {
  const char* dir = std::getenv("TZDIR");
  // An empty TZDIR counts as unset.
  return dir && *dir ? dir : "/usr/share/zoneinfo";
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `month` must be 1-12, as it indexes the table. February has 29 days in 2000 and 28 in 1900.
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The caller guarantees that `at + digits` lies within `text`. Signs and spaces fail, as each
// character must be a digit.
bool ReadNumber(const std::string& text, std::size_t at, std::size_t digits, int& value) {
  value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

ServerClock::ServerClock(std::string zone, std::string clockFile)
    : zone_(std::move(zone)), clockFile_(std::move(clockFile)) {
  // A leading ":" makes glibc read the zone file, never a POSIX rule spelled in the name.
  setenv("TZ", (":" + zone_).c_str(), 1);
  // localtime_r is not required to look at TZ again, so the change is loaded here.
  tzset();
}

bool ServerClock::IsKnownZone(const std::string& zone) {
  // The name becomes part of a path: a leading "/" or a ".." could point outside the zone folder.
  if (zone.empty() || zone.size() > 64 || zone.front() == '/' || zone.find("..") != std::string::npos)
    return false;
  for (char c : zone) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '+' || c == '/';
    if (!ok) return false;
  }
  if (zone == "UTC") return true;  // glibc knows it even without a zone database
  // With an error code, a failed lookup answers false instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(ZoneDirectory() + "/" + zone, error);
}

std::optional<std::string> ServerClock::ParseClockText(const std::string& raw) {
  std::string text = raw;
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
    text.pop_back();
  // YYYY-MM-DD HH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  int year, month, day, hour, minute, second;
  if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) || !ReadNumber(text, 8, 2, day) ||
      !ReadNumber(text, 11, 2, hour) || !ReadNumber(text, 14, 2, minute) || !ReadNumber(text, 17, 2, second))
    return std::nullopt;
  // The month is tested before DaysInMonth uses it. "2023-02-29" is refused, "2024-02-29" passes.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return std::nullopt;
  text[10] = '/';
  return text;
}

ServerClock::Reading ServerClock::Now() const {
  if (!clockFile_.empty()) {
    std::ifstream in(clockFile_, std::ios::binary);
    if (!in) return {"", "clock file unreadable"};
    // One byte more than the cap is requested, so 257 bytes read means too long. A shorter file
    // ends the read early, which is why gcount decides and not the stream's state.
    std::string text(kMaxClockFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    auto parsed = text.size() <= kMaxClockFileBytes ? ParseClockText(text) : std::nullopt;
    if (!parsed) return {"", "clock file is not YYYY-MM-DD HH:MM:SS"};
    return {*parsed, ""};
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return {"", "local time unavailable"};
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d/%H:%M:%S", &local);
  return {buffer, ""};
}

}  // namespace server
