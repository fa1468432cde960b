#pragma once
#include "platform/core/Behaviour.h"

// The in-game ad service: banners and interstitials. The desktop ad card arrives with the ads; until then a level only records what it asked for.
class AdManager : public engine::Behaviour {
 public:
  static inline AdManager* instance = nullptr;
  int requests = 0;  // calls so far, for tests and the driver
  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void Awake() override;
  void OnDestroy() override;
};
