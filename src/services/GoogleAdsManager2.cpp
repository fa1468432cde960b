/*
 * Picks one of two sets of ad ids by a weighted draw, builds the ad object with it and passes
 * banner, interstitial and video calls on to that object. InitAdmob has to come first: until it
 * has made googleAds, the calls do nothing and the loaded queries answer false.
 */
#include "services/GoogleAdsManager2.h"

#include "common/Services.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "services/RemoteSettingsHandler.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<GoogleAdsManager2>("GoogleAdsManager2")
        .Field("isInitGoogleAdmob", &GoogleAdsManager2::isInitGoogleAdmob)
        .Op("InitAdmob", &GoogleAdsManager2::InitAdmob)
        .Op("IsVideoRewardLoaded", &GoogleAdsManager2::IsVideoRewardLoaded)
        .Reset([] { GoogleAdsManager2::isInitGoogleAdmob = false; });
}  // namespace

void GoogleAdsManager2::InitAdmob() {
  // Later calls stop here, so the ids drawn first stay in use and the handlers are not added
  // twice.
  if (isInitGoogleAdmob) return;
  isInitGoogleAdmob = true;
  googleAds = std::make_unique<GoogleAds2>();
  const RemoteSettingsHandler& remote = Services::Remote();
  const int range = remote.admob_ratio + remote.richadx_ratio;
  // With ratios 70 and 30 a draw of 69 takes the first set and 70 the second. With both at zero
  // there is nothing to draw from: r is 0, which is not below 0, and the second set is taken.
  const int r = range > 0 ? engine::Random::Range(0, range) : 0;
  if (r < remote.admob_ratio) {
    googleAds->BannerId(remote.admob_banner_id);
    googleAds->InterstitialId(remote.admob_interstitial_id);
  } else {
    googleAds->BannerId(remote.richadx_banner_id);
    googleAds->InterstitialId(remote.richadx_interstitial_id);
  }
  // The handlers hold a bare this, so they must not be called once this manager is gone.
  googleAds->OnInterstitialClosed.push_back([this] { HandleInterstitialClosed(); });
  googleAds->OnInterstitialOpening.push_back([this] { HandleInterstitialOpening(); });
}

void GoogleAdsManager2::RequestBanner() {
  if (googleAds) googleAds->RequestBanner(BannerPosition);
}
void GoogleAdsManager2::ShowBanner() {
  if (googleAds) googleAds->ShowBanner();
}
void GoogleAdsManager2::HideBanner() {
  if (googleAds) googleAds->HideBanner();
}
void GoogleAdsManager2::DestroyBanner() {
  if (googleAds) googleAds->DestroyBanner();
}
void GoogleAdsManager2::RequestInterstitial() {
  if (googleAds) googleAds->RequestInterstitial();
}
void GoogleAdsManager2::ShowInterstitial() {
  if (googleAds) googleAds->ShowInterstitial();
}
void GoogleAdsManager2::RequestVideoReward() {
  if (googleAds) googleAds->RequestRewardBasedVideo();
}
void GoogleAdsManager2::ShowVideoReward() {
  if (googleAds) googleAds->ShowVideo();
}
bool GoogleAdsManager2::IsVideoRewardLoaded() { return googleAds && googleAds->isVideoLoaded; }
bool GoogleAdsManager2::IsNativeAdsLoaded() { return googleAds && googleAds->isNativeAdLoaded; }
