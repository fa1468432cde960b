#include "services/VideoAdsDemo2.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "services/AdManager2.h"
#include "services/CheckAdsFull.h"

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

template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Write(std::string("VideoAdsDemo2: ") + e.what());
  }
}

bool Ready(const std::string& zone) {
  bool ready = false;
  Guarded([&] { ready = engine::VideoAdNetwork::Current().IsReady(zone); });
  return ready;
}
}  // namespace

void VideoAdsDemo2::Awake() {
  if (ANDROID_GAME_ID.empty()) ANDROID_GAME_ID = engine::Settings::GetString("videoNetworkGameId");
  if (IOS_GAME_ID.empty()) IOS_GAME_ID = engine::Settings::GetString("videoNetworkIosGameId");
  Guarded([this] { engine::VideoAdNetwork::Current().Initialize(ANDROID_GAME_ID, true); });
}

void VideoAdsDemo2::ShowAds() { StartCoroutine(ShowAdsWhenReady("")); }

engine::Coroutine VideoAdsDemo2::ShowAdsWhenReady(std::string zone) {
  while (!Ready(zone)) co_await engine::NextFrame();
  ShowAd(zone);
}

void VideoAdsDemo2::ShowAd(std::string zone) {
  if (!Ready(zone)) return;
  // The callback finds this demo only while it lives.
  Guarded([&] {
    CheckAdsFull::ShowOwnAd([&] {
      engine::VideoAdNetwork::Current().Show(
          zone, [this, obj = gameObject(), id = gameObject()->instanceId()](engine::ShowResult r) {
            if (engine::GameObject::IsAlive(obj, id)) AdCallbackhandler(r);
          });
    });
  });
}

void VideoAdsDemo2::AdCallbackhandler(engine::ShowResult result) {
  switch (result) {
    case engine::ShowResult::Finished:
      engine::Log::Write("Ad Finished. Rewarding player...");
      coins += coinsBonus;
      if (coinTxt) coinTxt->text = std::to_string(coins);
      break;
    case engine::ShowResult::Skipped:
      engine::Log::Write("Ad skipped. Son, I am dissapointed in you");
      break;
    case engine::ShowResult::Failed:
      engine::Log::Write("I swear this has never happened to me before");
      break;
  }
}

engine::Coroutine VideoAdsDemo2::ShowAdWhenReady() {
  while (!Ready("")) co_await engine::NextFrame();
  Guarded([] { CheckAdsFull::ShowOwnAd([] { engine::VideoAdNetwork::Current().Show("", nullptr); }); });
}

engine::Coroutine VideoAdsDemo2::WaitForAd() {
  const float scale = engine::Time::timeScale;
  engine::Time::timeScale = 0;
  co_await engine::NextFrame();
  bool showing = true;
  while (showing) {
    showing = false;
    Guarded([&] { showing = engine::VideoAdNetwork::Current().IsShowing(); });
    if (showing) co_await engine::NextFrame();
  }
  engine::Time::timeScale = scale;
}
