#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AdPosition { Bottom, Top };

// A banner view of the ad SDK. Events come on the main loop.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
};

// The SDK's rewarded-video singleton: one handler of each kind, set by its owner.
class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void LoadAd(const std::string& unitId) = 0;
  virtual bool IsLoaded() = 0;
  virtual void Show() = 0;
  std::function<void(const std::string& type, double amount)> OnAdRewarded;
  std::function<void()> OnAdClosed;
  std::function<void(const std::string&)> OnAdFailedToLoad;
};

// The ad SDK. `source` names the game object family that made the ad, for the call record.
class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition position,
                                                   const std::string& source) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId,
                                                             const std::string& source) = 0;
  virtual RewardBasedVideoAd& RewardedVideo() = 0;

  // The SDK in use; a scripted one that fills every request until a front end picks another.
  static AdSdk& Current();
  static void Use(std::shared_ptr<AdSdk> sdk);
};

}  // namespace engine
