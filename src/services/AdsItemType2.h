#pragma once
#include <string>

#include "services/AdsItemType1.h"

namespace MoreApp {

// A feed entry with its texts and rating, stored with it and not shown.
class AdsItemType2 : public AdsItemType1 {
 public:
  std::string title;
  std::string description;
  int stars = 0;
};

}  // namespace MoreApp
