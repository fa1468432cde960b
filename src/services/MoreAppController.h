#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "services/AdsInfo.h"

// The cross-promotion controller: fetches the feed once a run, downloads its pictures and opens
// or closes the promotion window. Kept across scenes with its window; one copy.
class MoreAppController : public engine::Behaviour {
 public:
  static constexpr const char* kFeedPath = "/product/index.php/Global_advertise/get_android_ad";
  static inline MoreAppController* instance = nullptr;
  static inline bool isShowing = false;
  engine::GameObject* SmartMoreApp = nullptr;
  std::string AppID;
  std::shared_ptr<MoreApp::AdsInfo> adsinfo = std::make_shared<MoreApp::AdsInfo>();
  bool isLoaded = false;
  std::string Url;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowSmartMoreApp();
  void HideSmartMoreApp();
  engine::Coroutine load();
  void LoadSprite();

 private:
  engine::Coroutine LoadSpriteLater();
};
