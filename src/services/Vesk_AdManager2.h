#pragma once
#include <string>

#include "platform/core/Behaviour.h"

class GoogleAdsManager2;

// The start-up ad router: lives for the whole run, preloads its banner and interstitial from the
// ad-unit pair drawn once per run, obeys the remote switches and starts the video ad network.
class Vesk_AdManager2 : public engine::Behaviour {
 public:
  enum class TypeAd { NONE = 0, ADMOB = 1, FAN = 2 };
  static constexpr float kFirstRequestDelay = 0.5f;
  static constexpr float kVideoNetworkDelay = 2.0f;
  static constexpr float kInterstitialAfterBanner = 0.5f;

  static inline Vesk_AdManager2* ads = nullptr;
  GoogleAdsManager2* googleAdsManager2 = nullptr;
  TypeAd bannerType = TypeAd::NONE;
  TypeAd intertitialType = TypeAd::NONE;
  float timeStamp = 0;

  static bool IsInternetConnection();
  void RequestAds();
  void RequestBanner();
  void RequestIntertitial();
  void ShowBanner();
  void ShowIntertitial();
  static bool IsInterstitialLoaded();
  static bool IsBannerShowOnLoaded();
  static void RequestAdmobBanner();
  static void ShowAdmobBanner();
  static void HideAdmobBanner();
  static void DestroyAdmobBanner();
  static void RequestAdmobInterstitial();
  static void ShowAdmobInterstitial();
  static void RequestRewardedVideo();
  static void ShowRewardedVideo();
  static bool IsRewardedVideoLoaded();
  static void RequestNativeAds();
  static bool IsNativeAdsLoaded();
  static void ShowNativeAds();
  static std::string GetRateLink();
  void Rate();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
