/*
 * Turns feed text into a whole number, with 0 for whatever cannot be read in full.
 */
#include "services/Number_level_passed_to_rate.h"

#include <charconv>

namespace MoreApp {

int Number_level_passed_to_rate::ParseInteger(const std::string& text) {
  size_t b = text.find_first_not_of(" \t\r\n");
  size_t e = text.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return 0;
  const char* first = text.data() + b;
  const char* last = text.data() + e + 1;
  // std::from_chars accepts a minus sign but no plus, so "+7" is read from the 7.
  if (*first == '+') ++first;
  int value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  // Text left over counts as failure: "12a" stops at the a and gives 0, as does a number too large
  // for int.
  return ec == std::errc() && end == last ? value : 0;
}

void Number_level_passed_to_rate::SetRateCondition(const std::string& text) {
  rate_condition = ParseInteger(text);
}

}  // namespace MoreApp
