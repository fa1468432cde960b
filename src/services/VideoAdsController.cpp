/*
 * Starts the video network and plays its videos, paying through RewardRule when one is finished.
 * ShowAd checks readiness and opens the video inside CheckAdsFull::ShowOwnAd; the result goes to
 * whichever controller is registered by then. Awake fills the game ids, so InitializeVideoAds must
 * come after it.
 */
#include "services/VideoAdsController.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "services/CheckAdsFull.h"
#include "services/RewardRule.h"
#include "services/SdkGuard.h"
#include "services/VideoNetworkCalls.h"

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

}  // namespace

void VideoAdsController::Awake() {
  // The newest controller takes over from any older one, whose later OnDestroy then leaves the
  // pointer alone.
  videoAdsController = this;
  // An id already set on the object wins over the one in the settings.
  if (ANDROID_GAME_ID.empty()) ANDROID_GAME_ID = engine::Settings::GetString("videoNetworkGameId");
  if (IOS_GAME_ID.empty()) IOS_GAME_ID = engine::Settings::GetString("videoNetworkIosGameId");
}

void VideoAdsController::OnDestroy() {
  if (videoAdsController == this) videoAdsController = nullptr;
}

bool VideoAdsController::IsReady() { return VideoNetworkCalls::Ready("VideoAdsController", ""); }

void VideoAdsController::InitializeVideoAds() {
  SdkGuard("InitializeVideoAds",
           [this] { engine::VideoAdNetwork::Current().Initialize(ANDROID_GAME_ID, false); });
}

void VideoAdsController::ShowAd(std::string zone) {
  if (!VideoNetworkCalls::Ready("VideoAdsController", zone)) return;
  // The result may come after this controller's scene is gone: the rule then finds no panel.
  SdkGuard("ShowAd", [&] {
    CheckAdsFull::ShowOwnAd([&] {
      engine::VideoAdNetwork::Current().Show(zone, [](engine::ShowResult r) {
        // The callback captures nothing and looks the controller up again, because the one that
        // asked may be destroyed by now.
        if (VideoAdsController::videoAdsController)
          VideoAdsController::videoAdsController->AdCallbackhandler(r);
        else if (r == engine::ShowResult::Finished)
          RewardRule::Apply();
      });
    });
  });
}

void VideoAdsController::AdCallbackhandler(engine::ShowResult result) {
  if (VideoNetworkCalls::LogResult(result)) RewardRule::Apply();
}

engine::Coroutine VideoAdsController::ShowAdWhenReady() {
  while (!VideoNetworkCalls::Ready("VideoAdsController", "")) co_await engine::NextFrame();
  // Shown with a null callback, so no reward follows from this path.
  SdkGuard("ShowAdWhenReady",
           [] { CheckAdsFull::ShowOwnAd([] { engine::VideoAdNetwork::Current().Show("", nullptr); }); });
}

engine::Coroutine VideoAdsController::WaitForAd() {
  // Saved rather than taken to be 1, so a game that was already paused stays paused afterwards.
  const float scale = engine::Time::timeScale;
  engine::Time::timeScale = 0;
  // At least one frame passes even when no video is showing. A failed query counts as not showing,
  // which ends the loop below and lets time run again.
  co_await engine::NextFrame();
  while (VideoNetworkCalls::Showing("VideoAdsController")) co_await engine::NextFrame();
  engine::Time::timeScale = scale;
}
