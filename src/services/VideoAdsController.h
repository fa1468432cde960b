#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/services/VideoAdNetwork.h"

// The video ad network's side of the rewarded videos.
class VideoAdsController : public engine::Behaviour {
 public:
  static inline VideoAdsController* videoAdsController = nullptr;
  std::string ANDROID_GAME_ID;
  std::string IOS_GAME_ID;

  void InitializeVideoAds();
  void ShowAd(std::string zone);
  void AdCallbackhandler(engine::ShowResult result);
  engine::Coroutine ShowAdWhenReady();
  engine::Coroutine WaitForAd();
  // The network has a video for its default placement (false when it cannot tell).
  static bool IsReady();

  void Awake() override;
  void OnDestroy() override;
};
