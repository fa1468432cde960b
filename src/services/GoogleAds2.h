#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdSdk.h"

// The start-up router's SDK objects: its banner, its interstitial and the rewarded singleton.
class GoogleAds2 {
 public:
  using Handlers = std::vector<std::function<void()>>;
  static constexpr const char* kSource = "Vesk_AdManager2";

  std::string _bannerId, _interstitialId, _videorewardId, _nativeAdsId;
  std::unique_ptr<engine::BannerView> banner;
  std::unique_ptr<engine::InterstitialAd> interstitial;
  engine::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  static inline bool isbannerLoaded = false;
  static inline bool isShowOnLoaded = false;
  static inline bool isbannerOnShow = false;
  static inline bool isInterstitialLoaded = false;
  static inline bool isReloadBanner = false;
  static inline bool isReloadIntertitial = false;
  bool isVideoLoaded = false;
  bool isNativeAdLoaded = false;
  bool handleRewardedVideoSet = false;

  Handlers OnAdFailedToLoad, OnInterstitialAdFailedToLoad, OnInterstitialClosed, OnInterstitialOpening,
      VideoFailedToLoad, VideoStarted, VideoOpened;
  std::vector<std::function<void(const std::string&, double)>> VideoRewarded;

  GoogleAds2();
  ~GoogleAds2();
  void BannerId(std::string id) { _bannerId = std::move(id); }
  void InterstitialId(std::string id) { _interstitialId = std::move(id); }
  void VideoRewardId(std::string id) { _videorewardId = std::move(id); }
  void NativeAdsId(std::string id) { _nativeAdsId = std::move(id); }

  void RequestBanner(engine::AdPosition position);
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void RequestInterstitial();
  bool IsInterstitialLoaded();
  void ShowInterstitial();
  void DestroyInterstitial();
  void RequestRewardBasedVideo();
  void ShowVideo();
  void RequestNativeAds() {}
  void ShowNativeAds() {}
  void CleanNativeAds() {}
  void HandleNativeAdLoaded();
  void HandleNativeAdFailedToLoad(const std::string& message);

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>();  // SDK events after destruction are dropped
  // A destroyed SDK object may be the one whose event is running: it is kept until the next
  // one is destroyed, so its handler never runs on freed memory.
  std::unique_ptr<engine::BannerView> retiredBanner_;
  std::unique_ptr<engine::InterstitialAd> retiredInterstitial_;
};
