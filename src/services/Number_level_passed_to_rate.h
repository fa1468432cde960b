#pragma once
#include <string>

namespace MoreApp {

// The feed's rating settings; stored, nothing depends on them.
class Number_level_passed_to_rate {
 public:
  int rate_condition = 10;
  // A decimal integer, else 0.
  void SetRateCondition(const std::string& text);
  static int ParseInteger(const std::string& text);
};

}  // namespace MoreApp
