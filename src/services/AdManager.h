#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/services/AdSdk.h"

// The in-game ad service: the banner, the gated interstitial and the ad SDK's rewarded videos.
class AdManager : public engine::Behaviour {
 public:
  static inline AdManager* instance = nullptr;
  // Level 4 waits this long after the previous attempt (or the start) for its first interstitial.
  static constexpr float kLevelFourWait = 100.0f;
  static constexpr int kLastLevelWithoutInterstitial = 3;
  static constexpr int kFirstLevelWithCoolDownOnly = 5;
  static constexpr int kNetworkAdSdk = 1;
  static constexpr int kNetworkVideoAds = 2;

  // Banner and interstitial calls so far, to every scene's service: for tests and the driver.
  static inline int requests = 0;
  std::unique_ptr<engine::BannerView> check_banner;
  std::unique_ptr<engine::InterstitialAd> check_interstitial;
  float timeStamp = 0;
  std::string bannerAdId;
  std::string interstitialAdId;
  std::string rewardedAdId;
  int whichPlatform = kNetworkVideoAds;
  bool isGame = false;
  bool isDoublingReward = false;
  engine::RewardBasedVideoAd* rewardBasedVideo = nullptr;

  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  // The device has a route to the network (carrier data or local network); opens no connection.
  bool isInternetAvailable();
  void RequestInterstitiall();
  void RequestBannerr();

  void RequestRewardedVideo();
  bool IsRewardedVideoReady();
  void ShowRewardedVideo(float delay);
  engine::Coroutine CRShowRewardedVideoAd(float delay);
  void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
  void HandleRewardBasedVideoClosed();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool videoRewardedOnce_ = false;  // the current video has paid
};
