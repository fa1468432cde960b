/*
 * Turns a return of the focus into a request for an interstitial. Two static flags, adOnScreen and
 * finishAdsVideo, can each use up one return instead.
 */
#include "services/CheckAdsFull.h"

#include "common/GameControllValues.h"
#include "common/Services.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "services/AdManager.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<CheckAdsFull>("CheckAdsFull")
                                             .Instance(&CheckAdsFull::instance)
                                             .Field("adOnScreen", &CheckAdsFull::adOnScreen)
                                             .Reset([] {
                                               CheckAdsFull::instance = nullptr;
                                               CheckAdsFull::adOnScreen = false;
                                             });
}  // namespace

void CheckAdsFull::Awake() {
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void CheckAdsFull::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CheckAdsFull::OnApplicationFocus(bool focus) {
  // A copy that is not the registered one stays silent, so one return cannot ask twice.
  if (!focus || instance != this) return;
  // Tested first, and it clears both flags: if both were set, they cost one return together and
  // the next return asks again.
  if (adOnScreen) {
    adOnScreen = false;
    GameControllValues::finishAdsVideo = false;
    return;
  }
  if (GameControllValues::finishAdsVideo) {
    GameControllValues::finishAdsVideo = false;
    return;
  }
  Services::Ads().ShowInterstitial();
}
