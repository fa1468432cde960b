/*
 * Turns the time service's text answer into a checked date and a count of seconds since midnight.
 * Read trims the body, splits it at the slashes and checks each fixed-width field, leaving the
 * clock half to ReadTimeOfDay. Nothing is written to the result until every check has passed, so a
 * refused body leaves the caller's struct as it was.
 */
#include "services/ServerTime.h"

namespace {
// Exactly `n` digits at `s` (an optional-free fixed field).
bool Digits(std::string_view s, size_t n, int& out) {
  if (s.size() != n) return false;
  out = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// The month indexes the table and must be 1 to 12; Read tests that range first.
int DaysIn(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

int ServerTime::ReadTimeOfDay(std::string_view t) {
  int h, m, s;
  if (t.size() != 8 || t[2] != ':' || t[5] != ':') return -1;
  if (!Digits(t.substr(0, 2), 2, h) || !Digits(t.substr(3, 2), 2, m) || !Digits(t.substr(6, 2), 2, s))
    return -1;
  if (h > 23 || m > 59 || s > 59) return -1;
  // "23:59:59" gives 86399, and a valid result is never negative, which leaves -1 free to mean a
  // refusal.
  return h * 3600 + m * 60 + s;
}

bool ServerTime::Read(std::string_view body, ServerTime& out) {
  body = Trim(body);
  size_t slash = body.find('/');
  if (slash == std::string_view::npos) return false;
  std::string_view date = body.substr(0, slash);
  std::string_view rest = body.substr(slash + 1);
  std::string_view time = rest.substr(0, rest.find('/'));
  int y, mo, d;
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  if (!Digits(date.substr(0, 4), 4, y) || !Digits(date.substr(5, 2), 2, mo) ||
      !Digits(date.substr(8, 2), 2, d))
    return false;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysIn(y, mo)) return false;
  int seconds = ReadTimeOfDay(time);
  if (seconds < 0) return false;
  out.date = std::string(date);
  out.time = std::string(time);
  // 2024-03-09 becomes 20240309, so comparing two of these numbers compares the days.
  out.dateNumber = y * 10000 + mo * 100 + d;
  out.secondsOfDay = seconds;
  return true;
}
