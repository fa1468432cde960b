#pragma once
#include <memory>

#include "services/AdsItemType2.h"
#include "services/Number_level_passed_to_rate.h"
#include "services/Smart_more_app.h"

namespace MoreApp {

// The feed document as read: absent parts are null.
class AdsInfo {
 public:
  std::shared_ptr<Number_level_passed_to_rate> number_level_passed_to_rate;
  std::shared_ptr<Smart_more_app> smart_more_app = std::make_shared<Smart_more_app>();
  std::shared_ptr<AdsItemType2> more_app;
};

}  // namespace MoreApp
