#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/services/VideoAdNetwork.h"

namespace engine::ui {
class Text;
}

// A stand-alone demo of the video network: it counts coins of its own, never the game's.
class VideoAdsDemo2 : public engine::Behaviour {
 public:
  std::string ANDROID_GAME_ID;
  std::string IOS_GAME_ID;
  int coins = 0;
  int coinsBonus = 5;
  engine::ui::Text* coinTxt = nullptr;

  void ShowAds();
  void ShowAd(std::string zone);
  void AdCallbackhandler(engine::ShowResult result);
  engine::Coroutine ShowAdsWhenReady(std::string zone);
  engine::Coroutine ShowAdWhenReady();
  engine::Coroutine WaitForAd();
  void Awake() override;
};
