#include "services/VideoAdsController.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "services/CheckAdsFull.h"
#include "services/RewardRule.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<VideoAdsController>("VideoAdsController")
        .Instance(&VideoAdsController::videoAdsController)
        .Field("ANDROID_GAME_ID", &VideoAdsController::ANDROID_GAME_ID)
        .Field("IOS_GAME_ID", &VideoAdsController::IOS_GAME_ID)
        .Op("InitializeVideoAds", &VideoAdsController::InitializeVideoAds)
        .Op("ShowAd", &VideoAdsController::ShowAd)
        .Op("IsReady", &VideoAdsController::IsReady)
        .Reset([] { VideoAdsController::videoAdsController = nullptr; });

// The network is a platform SDK: whatever it throws is logged and play goes on.
template <class F>
bool Guarded(const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Write(std::string(what) + ": " + e.what());
  } catch (...) {
    engine::Log::Write(std::string(what) + ": unknown failure");
  }
  return false;
}

bool NetworkReady(const std::string& placement) {
  bool ready = false;
  Guarded("VideoAdsController", [&] { ready = engine::VideoAdNetwork::Current().IsReady(placement); });
  return ready;
}

bool NetworkShowing() {
  bool showing = false;
  Guarded("VideoAdsController", [&] { showing = engine::VideoAdNetwork::Current().IsShowing(); });
  return showing;
}
}  // namespace

void VideoAdsController::Awake() {
  videoAdsController = this;
  if (ANDROID_GAME_ID.empty()) ANDROID_GAME_ID = engine::Settings::GetString("videoNetworkGameId");
  if (IOS_GAME_ID.empty()) IOS_GAME_ID = engine::Settings::GetString("videoNetworkIosGameId");
}

void VideoAdsController::OnDestroy() {
  if (videoAdsController == this) videoAdsController = nullptr;
}

bool VideoAdsController::IsReady() { return NetworkReady(""); }

void VideoAdsController::InitializeVideoAds() {
  Guarded("InitializeVideoAds",
          [this] { engine::VideoAdNetwork::Current().Initialize(ANDROID_GAME_ID, false); });
}

void VideoAdsController::ShowAd(std::string zone) {
  if (!NetworkReady(zone)) return;
  // The result may come after this controller's scene is gone: the rule then finds no panel.
  Guarded("ShowAd", [&] {
    CheckAdsFull::ShowOwnAd([&] {
      engine::VideoAdNetwork::Current().Show(zone, [](engine::ShowResult r) {
        if (VideoAdsController::videoAdsController)
          VideoAdsController::videoAdsController->AdCallbackhandler(r);
        else if (r == engine::ShowResult::Finished)
          RewardRule::Apply();
      });
    });
  });
}

void VideoAdsController::AdCallbackhandler(engine::ShowResult result) {
  switch (result) {
    case engine::ShowResult::Finished:
      engine::Log::Write("Ad Finished. Rewarding player...");
      RewardRule::Apply();
      break;
    case engine::ShowResult::Skipped:
      engine::Log::Write("Ad skipped. Son, I am dissapointed in you");
      break;
    case engine::ShowResult::Failed:
      engine::Log::Write("I swear this has never happened to me before");
      break;
  }
}

engine::Coroutine VideoAdsController::ShowAdWhenReady() {
  while (!NetworkReady("")) co_await engine::NextFrame();
  Guarded("ShowAdWhenReady",
          [] { CheckAdsFull::ShowOwnAd([] { engine::VideoAdNetwork::Current().Show("", nullptr); }); });
}

engine::Coroutine VideoAdsController::WaitForAd() {
  const float scale = engine::Time::timeScale;
  engine::Time::timeScale = 0;
  co_await engine::NextFrame();
  while (NetworkShowing()) co_await engine::NextFrame();
  engine::Time::timeScale = scale;
}
