/*
 * Declares the component that holds the start-up router's ad objects and forwards requests to
 * them, with InitAdmob as the call that must come first.
 */
#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "services/GoogleAds2.h"

// The router's companion: owns the SDK objects of the ad-unit pair drawn once per run.
class GoogleAdsManager2 : public engine::Behaviour {
 public:
  // Shared by all instances and put back to false by the reflection reset.
  static inline bool isInitGoogleAdmob = false;
  // Null until InitAdmob creates it, so test it before use.
  std::unique_ptr<GoogleAds2> googleAds;
  // Read at each RequestBanner, so a change takes effect with the next request.
  engine::AdPosition BannerPosition = engine::AdPosition::Bottom;

  void InitAdmob();
  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void RequestInterstitial();
  void ShowInterstitial();
  void RequestVideoReward();
  void ShowVideoReward();
  bool IsVideoRewardLoaded();
  bool IsNativeAdsLoaded();
  void RequestNativeAds() {}
  void ShowNativeAds() {}
  void VideoRewardCompleted(const std::string&, double) {}
  void HandleInterstitialClosed() {}
  void HandleInterstitialOpening() {}
};
