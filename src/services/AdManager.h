#pragma once
#include "platform/core/Behaviour.h"

// The in-game ad service: banners and interstitials. The desktop ad card arrives with the ads; until then a
// level only records what it asked for.
class AdManager : public engine::Behaviour {
 public:
  static inline AdManager* instance = nullptr;
  int requests = 0;  // calls so far, for tests and the driver
  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  // The device has a route to the network (carrier data or local network); opens no connection.
  bool isInternetAvailable();
  void Awake() override;
  void OnDestroy() override;
};
