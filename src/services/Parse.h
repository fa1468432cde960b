#pragma once
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "services/AdsInfo.h"

namespace MoreApp {

// Reads the cross-promotion feed. Every key may be missing; values are taken as text (a number
// as its text). A part that cannot be read ends the reading: what was read before it is kept and
// the reason is logged.
class Parse {
 public:
  static constexpr const char* NUMBER_LEVEL_PASSED_TO_RATE = "number_level_passed_to_rate";
  static constexpr const char* SMART_MORE_APP = "smart_more_app";
  static constexpr const char* RATE_CONDITION = "rate_condition";
  static constexpr const char* MORE_APP = "more_app";
  static constexpr const char* BIG_AD = "big_ad";
  static constexpr const char* SMALL_AD = "small_ad";
  static constexpr const char* URL = "url";
  static constexpr const char* APPURL = "appUrl";
  static constexpr const char* IMAGEURL = "image";
  static constexpr const char* TITLE = "title";
  static constexpr const char* DESCRIPTION = "description";
  static constexpr const char* THUMBNAILURL = "thumbnailUrl";
  static constexpr const char* STAR = "star";

  std::string JsonData;

  explicit Parse(std::string jsondata) : JsonData(std::move(jsondata)) {}
  std::shared_ptr<AdsInfo> GetAdsInfo() const;
  // One object each; missing (null) or not an object gives a record with its initial values.
  static std::shared_ptr<Number_level_passed_to_rate> getNumber_level_passed_to_rate(const engine::Value* d);
  static std::shared_ptr<AdsItemType2> getSmartMoreAppItem(const engine::Value* d);
  static std::shared_ptr<AdsItemType2> GetMoreApp(const engine::Value* d);
  // A value as text: strings as they are, numbers and booleans written out, anything else empty.
  static std::string Text(const engine::Value* v);
};

}  // namespace MoreApp
