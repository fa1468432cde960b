/*
 * Fills one promotion slot from the feed and opens the entry's store page on a tap. Update polls
 * through CheckIndex until the entry chosen by imageindex has its picture; SetInfo then copies the
 * entry into the slot, and isLoaded and isdone mark how far it has got.
 */
#include "services/AdsItem.h"

#include "common/Services.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Image.h"
#include "services/MoreAppController.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<AdsItem>("AdsItem")
                                             .Field("imageindex", &AdsItem::imageindex)
                                             .Field("AppStoreUrl", &AdsItem::AppStoreUrl)
                                             .Field("isLoaded", &AdsItem::isLoaded)
                                             .Field("isdone", &AdsItem::isdone)
                                             .Op("ImageClick", &AdsItem::ImageClick)
                                             .Op("CheckIndex", &AdsItem::CheckIndex);

// A null entry and one whose picture has not arrived count the same: the slot goes on waiting.
bool HasPicture(const std::shared_ptr<MoreApp::AdsItemType2>& e) { return e && e->sprite; }
}  // namespace

void AdsItem::Update() {
  if (isdone) return;
  // Loading takes two passes: the first sets isLoaded through CheckIndex, the next hides the
  // indicator and sets isdone, which ends the polling.
  if (!isLoaded) {
    CheckIndex();
  } else {
    if (Loading) Loading->SetActive(false);
    isdone = true;
  }
}

void AdsItem::CheckIndex() {
  const auto& info = Services::MoreApps().adsinfo;
  if (!info) return;
  if (imageindex == 0) {
    if (HasPicture(info->smart_more_app->big_ad)) SetInfo(*info->smart_more_app->big_ad);
  } else if (imageindex == 1 || imageindex == 2) {
    const auto& small = info->smart_more_app->small_ad;
    // Index 2 reads small[1]; with only one small entry the size check fails and the slot keeps
    // waiting.
    const size_t i = static_cast<size_t>(imageindex - 1);
    if (i < small.size() && HasPicture(small[i])) SetInfo(*small[i]);
  } else if (imageindex == 3) {
    if (HasPicture(info->more_app)) SetInfo(*info->more_app);
  }
}

void AdsItem::SetInfo(const MoreApp::AdsItemType1& ads) {
  isLoaded = true;
  if (AppImage) {
    AppImage->sprite = ads.sprite;
    AppImage->gameObject()->SetActive(true);
  }
  AppStoreUrl = ads.storeUrl;
  if (download) download->gameObject()->SetActive(true);
}

void AdsItem::ImageClick() {
  // Without an address a tap opens nothing and is not counted.
  if (AppStoreUrl.empty()) return;
  engine::Application::OpenURL(AppStoreUrl);
  engine::Analytics::CustomEvent("click_more_app");
  engine::Analytics::CustomEvent("click_more_app", {{"app_link", engine::Value(AppStoreUrl)}});
}
