#pragma once
#include <memory>
#include <vector>

#include "services/AdsItemType2.h"

namespace MoreApp {

// The promotion window's large entry and its small ones, in the feed's order.
class Smart_more_app {
 public:
  std::shared_ptr<AdsItemType2> big_ad;
  std::vector<std::shared_ptr<AdsItemType2>> small_ad;
};

}  // namespace MoreApp
