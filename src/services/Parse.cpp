/*
 * Turns the feed's JSON text into an AdsInfo record. GetAdsInfo parses the text, then walks the
 * rating, smart_more_app and more_app parts in that order, handing each object to a small builder
 * that looks up its keys and converts the values to text. A part of the wrong shape ends the walk
 * early, so the order of the parts decides what a damaged feed still yields.
 */
#include "services/Parse.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace MoreApp {
namespace {
// Returns a pointer into the parsed tree, valid only while the root value lives. Null stands for
// both a missing key and a parent that is not an object, so lookups can be chained without checks
// between.
const engine::Value* Member(const engine::Value* d, const char* key) {
  if (!d || !d->isObject()) return nullptr;
  auto& o = d->asObject();
  auto it = o.find(key);
  return it == o.end() ? nullptr : &it->second;
}

void Fail(const std::string& why) { engine::Log::Write("More apps feed: " + why); }
}  // namespace

std::string Parse::Text(const engine::Value* v) {
  if (!v) return "";
  if (v->isString()) return v->asString();
  if (v->isNumber() || v->isBool()) return engine::DumpJson(*v);
  return "";
}

std::shared_ptr<Number_level_passed_to_rate> Parse::getNumber_level_passed_to_rate(const engine::Value* d) {
  auto r = std::make_shared<Number_level_passed_to_rate>();
  // A missing key leaves the initial 10, while a key that is present but not a whole number sets
  // 0.
  if (d && d->isObject())
    if (const engine::Value* c = Member(d, RATE_CONDITION)) r->SetRateCondition(Text(c));
  return r;
}

std::shared_ptr<AdsItemType2> Parse::getSmartMoreAppItem(const engine::Value* d) {
  auto r = std::make_shared<AdsItemType2>();
  r->storeUrl = Text(Member(d, URL));
  r->imageUrl = Text(Member(d, IMAGEURL));
  return r;
}

std::shared_ptr<AdsItemType2> Parse::GetMoreApp(const engine::Value* d) {
  auto r = std::make_shared<AdsItemType2>();
  r->storeUrl = Text(Member(d, APPURL));
  r->title = Text(Member(d, TITLE));
  r->description = Text(Member(d, DESCRIPTION));
  r->imageUrl = Text(Member(d, THUMBNAILURL));
  // Whole numbers only: the text "4.5" stops at the point and gives 0, as does a missing star.
  r->stars = Number_level_passed_to_rate::ParseInteger(Text(Member(d, STAR)));
  return r;
}

std::shared_ptr<AdsInfo> Parse::GetAdsInfo() const {
  auto info = std::make_shared<AdsInfo>();
  std::string error;
  std::optional<engine::Value> root = engine::ParseJson(JsonData, &error);
  if (!root) {
    Fail("not JSON (" + error + ")");
    return info;
  }
  if (!root->isObject()) {
    Fail("the document is not an object");
    return info;
  }
  // A rating part of the wrong type does not end the reading; the builder returns its initial
  // values for it.
  if (const engine::Value* rate = Member(&*root, NUMBER_LEVEL_PASSED_TO_RATE))
    info->number_level_passed_to_rate = getNumber_level_passed_to_rate(rate);
  if (const engine::Value* smart = Member(&*root, SMART_MORE_APP)) {
    if (!smart->isObject()) {
      Fail("\"smart_more_app\" is not an object");
      return info;
    }
    if (const engine::Value* big = Member(smart, BIG_AD))
      info->smart_more_app->big_ad = getSmartMoreAppItem(big);
    if (const engine::Value* small = Member(smart, SMALL_AD)) {
      if (!small->isList()) {
        Fail("\"small_ad\" is not an array");
        return info;
      }
      for (const engine::Value& item : small->asList()) {
        if (!item.isObject()) {
          Fail("an entry of \"small_ad\" is not an object");
          return info;
        }
        // Added one by one, so the entries before a bad one stay in the result. The return on a
        // bad entry also leaves more_app unread.
        info->smart_more_app->small_ad.push_back(getSmartMoreAppItem(&item));
      }
    }
  }
  if (const engine::Value* more = Member(&*root, MORE_APP)) {
    if (!more->isList()) {
      Fail("\"more_app\" is not an array");
      return info;
    }
    // Only the first entry is used, and an empty array leaves the record as it was made.
    if (!more->asList().empty()) info->more_app = GetMoreApp(&more->asList().front());
  }
  return info;
}

}  // namespace MoreApp
