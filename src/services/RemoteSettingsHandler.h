#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

// The one holder of the remotely tuned values; the game reads them through the instance. Every
// field is named as its remote key; HandleRemoteUpdate reads them in this order.
class RemoteSettingsHandler : public engine::Behaviour {
 public:
  static inline RemoteSettingsHandler* remoteSettingsHandler = nullptr;
  // The build's own ad units (settings), shared by the three banner and the three interstitial keys.
  static std::string BuiltInBannerId();
  static std::string BuiltInInterstitialId();

  bool display_home_ads = true;
  bool display_banner_ads = false;
  bool display_interstitial_ads = true;
  bool display_video_ads = true;
  std::string admob_banner_id = BuiltInBannerId();
  std::string admob_interstitial_id = BuiltInInterstitialId();
  std::string fan_banner_id = BuiltInBannerId();
  std::string fan_interstitial_id = BuiltInInterstitialId();
  float delay_interstital_time = 5.0f;
  int admob_banner_ratio = 50;
  int fan_banner_ratio = 50;
  int admob_interstitial_ratio = 50;
  int fan_interstitial_ratio = 50;
  int ball_bonus = 0;
  int admob_ratio = 50;
  int richadx_ratio = 50;
  std::string richadx_banner_id = BuiltInBannerId();
  std::string richadx_interstitial_id = BuiltInInterstitialId();
  int inters_ads_before_ratio = 50;
  int inters_ads_after_ratio = 50;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void HandleRemoteUpdate();

 private:
  engine::Subscription updates_;
};
