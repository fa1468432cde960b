/*
 * Plays network videos and adds coinsBonus to its own coin count for each one finished. ShowAds
 * starts a coroutine that polls until a video is ready and then calls ShowAd, whose result returns
 * to AdCallbackhandler. Awake fills the game ids and starts the network, so it has to run first.
 */
#include "services/VideoAdsDemo2.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "services/AdManager2.h"
#include "services/CheckAdsFull.h"
#include "services/SdkGuard.h"
#include "services/VideoNetworkCalls.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<VideoAdsDemo2>("VideoAdsDemo2")
                                             .Field("coins", &VideoAdsDemo2::coins)
                                             .Field("coinsBonus", &VideoAdsDemo2::coinsBonus)
                                             .Op("ShowAds", &VideoAdsDemo2::ShowAds)
                                             .Op("ShowAd", &VideoAdsDemo2::ShowAd);
[[maybe_unused]] const bool kReflected2 = engine::Reflect<AdManager2>("AdManager2")
                                              .Field("adLoaded", &AdManager2::adLoaded)
                                              .Op("LoadAd", &AdManager2::LoadAd)
                                              .Op("IsAdLoaded", &AdManager2::IsAdLoaded);
constexpr const char* kWho = "VideoAdsDemo2";
}  // namespace

void VideoAdsDemo2::Awake() {
  if (ANDROID_GAME_ID.empty()) ANDROID_GAME_ID = engine::Settings::GetString("videoNetworkGameId");
  if (IOS_GAME_ID.empty()) IOS_GAME_ID = engine::Settings::GetString("videoNetworkIosGameId");
  // Must follow the lines above, since Initialize takes the id they may have filled.
  SdkGuard(kWho, [this] { engine::VideoAdNetwork::Current().Initialize(ANDROID_GAME_ID, true); });
}

void VideoAdsDemo2::ShowAds() { StartCoroutine(ShowAdsWhenReady("")); }

// The zone is held by value because the coroutine outlives the call that started it. The wait has
// no time limit: it polls once a frame until a video is ready.
engine::Coroutine VideoAdsDemo2::ShowAdsWhenReady(std::string zone) {
  while (!VideoNetworkCalls::Ready(kWho, zone)) co_await engine::NextFrame();
  ShowAd(zone);
}

void VideoAdsDemo2::ShowAd(std::string zone) {
  // Checked here as well because ShowAd can be called directly, without the waiting coroutine.
  if (!VideoNetworkCalls::Ready(kWho, zone)) return;
  // The callback finds this demo only while it lives.
  SdkGuard(kWho, [&] {
    CheckAdsFull::ShowOwnAd([&] {
      engine::VideoAdNetwork::Current().Show(
          zone, [this, obj = gameObject(), id = gameObject()->instanceId()](engine::ShowResult r) {
            // The object and its id are captured up front, as this may point to a destroyed demo
            // when the result arrives; it is used only after the check succeeds.
            if (engine::GameObject::IsAlive(obj, id)) AdCallbackhandler(r);
          });
    });
  });
}

void VideoAdsDemo2::AdCallbackhandler(engine::ShowResult result) {
  if (!VideoNetworkCalls::LogResult(result)) return;
  // With a bonus of 5, videos that end finished, skipped and finished take the count from 0 to 5,
  // 5 and 10.
  coins += coinsBonus;
  if (coinTxt) coinTxt->text = std::to_string(coins);
}

engine::Coroutine VideoAdsDemo2::ShowAdWhenReady() {
  while (!VideoNetworkCalls::Ready(kWho, "")) co_await engine::NextFrame();
  // No callback is passed, so a video shown this way adds no coins.
  SdkGuard(kWho,
           [] { CheckAdsFull::ShowOwnAd([] { engine::VideoAdNetwork::Current().Show("", nullptr); }); });
}

engine::Coroutine VideoAdsDemo2::WaitForAd() {
  const float scale = engine::Time::timeScale;
  engine::Time::timeScale = 0;
  co_await engine::NextFrame();
  while (VideoNetworkCalls::Showing(kWho)) co_await engine::NextFrame();
  // Puts back the speed found at the start, so 0.5 returns to 0.5 and not to 1.
  engine::Time::timeScale = scale;
}
