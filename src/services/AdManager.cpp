/*
 * Runs banner, interstitial and rewarded ads through the ad SDK, with the SDK work wrapped in
 * SdkGuard. Awake reads the ids, then Start initialises the SDK, loads a first interstitial and
 * hooks the rewarded video's events. An interstitial is used for one show attempt and then
 * replaced, while the rewarded video is one shared object that is loaded again after a reward or a
 * close. Showing an interstitial also depends on the level being played and the time since
 * `timeStamp`.
 */
#include "services/AdManager.h"

#include "common/GameControllValues.h"
#include "common/Services.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "services/CheckAdsFull.h"
#include "services/RemoteSettingsHandler.h"
#include "services/RewardRule.h"
#include "services/SdkGuard.h"

namespace {
constexpr const char* kSource = "AdManager";

[[maybe_unused]] const bool kReflected = engine::Reflect<AdManager>("AdManager")
                                             .Instance(&AdManager::instance)
                                             .Field("requests", &AdManager::requests)
                                             .Field("timeStamp", &AdManager::timeStamp)
                                             .Field("bannerAdId", &AdManager::bannerAdId)
                                             .Field("interstitialAdId", &AdManager::interstitialAdId)
                                             .Field("rewardedAdId", &AdManager::rewardedAdId)
                                             .Field("whichPlatform", &AdManager::whichPlatform)
                                             .Field("isGame", &AdManager::isGame)
                                             .Field("isDoublingReward", &AdManager::isDoublingReward)
                                             .Op("ShowBanner", &AdManager::ShowBanner)
                                             .Op("HideBanner", &AdManager::HideBanner)
                                             .Op("ShowInterstitial", &AdManager::ShowInterstitial)
                                             .Op("isInternetAvailable", &AdManager::isInternetAvailable)
                                             .Op("RequestInterstitiall", &AdManager::RequestInterstitiall)
                                             .Op("RequestBannerr", &AdManager::RequestBannerr)
                                             .Op("RequestRewardedVideo", &AdManager::RequestRewardedVideo)
                                             .Op("IsRewardedVideoReady", &AdManager::IsRewardedVideoReady)
                                             .Op("ShowRewardedVideo", &AdManager::ShowRewardedVideo)
                                             .Reset([] {
                                               AdManager::instance = nullptr;
                                               // The count is static, so it carries over between
                                               // instances until a reset.
                                               AdManager::requests = 0;
                                             });
}  // namespace

// The ids must be read here, as Start already uses the interstitial id for its first request.
void AdManager::Awake() {
  instance = this;
  bannerAdId = engine::Settings::GetString("bannerAdId");
  interstitialAdId = engine::Settings::GetString("interstitialAdId");
  rewardedAdId = engine::Settings::GetString("rewardedAdId");
  whichPlatform = engine::Settings::GetInt("whichPlatform", kNetworkVideoAds);
}

void AdManager::Start() {
  SdkGuard("AdManager.Start", [this] {
    // Initialisation comes before the first ad is requested or the rewarded video is fetched.
    engine::AdSdk::Current().Initialize(engine::Settings::GetString("adAppId"));
    RequestInterstitiall();
    // This points to an object the SDK holds, not one owned here. Its handlers capture `this`,
    // which is why OnDestroy has to clear them.
    rewardBasedVideo = &engine::AdSdk::Current().RewardedVideo();
    rewardBasedVideo->OnAdClosed = [this] { HandleRewardBasedVideoClosed(); };
    rewardBasedVideo->OnAdRewarded = [this](const std::string& type, double amount) {
      HandleRewardBasedVideoRewarded(type, amount);
    };
  });
}

void AdManager::OnDestroy() {
  // The singleton outlives the scene: it must not call into a freed service.
  if (rewardBasedVideo && rewardBasedVideo->OnAdClosed) {
    rewardBasedVideo->OnAdClosed = nullptr;
    rewardBasedVideo->OnAdRewarded = nullptr;
  }
  if (check_banner) SdkGuard("AdManager.OnDestroy", [this] { check_banner->Destroy(); });
  // A newer service may have taken the pointer already, so only its current holder clears it.
  if (instance == this) instance = nullptr;
}

void AdManager::RequestInterstitiall() {
  if (!gameObject()) return;
  SdkGuard("RequestInterstitiall", [this] {
    // The previous ad is released before its successor is created, and the handlers are attached
    // before loading starts.
    check_interstitial.reset();
    check_interstitial = engine::AdSdk::Current().CreateInterstitial(interstitialAdId, kSource);
    // Play stands still behind the ad. The handlers outlive this service (the card may close
    // after the scene changed), so they touch only the clock.
    check_interstitial->OnAdOpening = [] { engine::Time::timeScale = 0; };
    check_interstitial->OnAdClosed = [] { engine::Time::timeScale = 1; };
    check_interstitial->LoadAd();
  });
}

// This only loads a banner; ShowBanner makes it visible and calls this when there is none yet.
void AdManager::RequestBannerr() {
  if (!gameObject()) return;
  SdkGuard("RequestBannerr", [this] {
    check_banner = engine::AdSdk::Current().CreateBanner(bannerAdId, engine::AdPosition::Bottom, kSource);
    check_banner->LoadAd();
  });
}

void AdManager::ShowBanner() {
  ++requests;
  if (!gameObject()) return;
  SdkGuard("ShowBanner", [this] {
    if (!check_banner) RequestBannerr();
    // Checked again because the request can end without having created a banner.
    if (check_banner) check_banner->Show();
  });
}

void AdManager::HideBanner() {
  ++requests;
  if (!gameObject()) return;
  SdkGuard("HideBanner", [this] {
    if (check_banner) check_banner->Hide();
  });
}

// An ad is shown only after passing the level check and both time checks below. A call stopped by
// one of them keeps the loaded ad and leaves `timeStamp` alone, so it does not lengthen the wait.
void AdManager::ShowInterstitial() {
  ++requests;
  if (!gameObject()) return;
  SdkGuard("ShowInterstitial", [this] {
    // With no ad at hand this call only starts loading one; a later call can show it.
    if (!check_interstitial) {
      RequestInterstitiall();
      return;
    }
    const int level = GameControllValues::levelPlaying;
    if (level <= kLastLevelWithoutInterstitial) return;
    const float t = engine::Time::realtimeSinceStartup();
    const float d = t - timeStamp;
    // Real time is compared, so pauses count towards the wait. With `timeStamp` at 100 s, the time
    // at 130 s and a delay of 45 s, d is 30 and nothing is shown.
    if (d < Services::Remote().delay_interstital_time) return;
    // Levels below kFirstLevelWithCoolDownOnly must also wait out kLevelFourWait; from that level
    // on, the remote delay alone decides.
    if (d < kLevelFourWait && level < kFirstLevelWithCoolDownOnly) return;
    // The wait restarts with the attempt, even when the ad turns out not to be loaded. The ad then
    // moves into a local, which leaves the member empty for the next request.
    timeStamp = t;
    // Whatever the show does, a fresh interstitial is left loading.
    std::unique_ptr<engine::InterstitialAd> shown = std::move(check_interstitial);
    SdkGuard("ShowInterstitial", [&] {
      try {
        if (shown->IsLoaded()) CheckAdsFull::ShowOwnAd([&] { shown->Show(); });
      } catch (...) {
        engine::Time::timeScale = 1;  // a card that broke while opening must not freeze play
        throw;
      }
    });
    // Destroying has its own guard, apart from the show and from the request for the next ad.
    SdkGuard("ShowInterstitial", [&] { shown->Destroy(); });
    RequestInterstitiall();
  });
}

bool AdManager::isInternetAvailable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void AdManager::RequestRewardedVideo() {
  if (!gameObject() || !rewardBasedVideo) return;
  SdkGuard("RequestRewardedVideo", [this] { rewardBasedVideo->LoadAd(rewardedAdId); });
}

// Asking has a side effect: when no video is ready, a load is started, so repeated calls work
// towards a ready one.
bool AdManager::IsRewardedVideoReady() {
  if (!gameObject() || !rewardBasedVideo) return false;
  // Starts as false, so a query that fails to finish counts as not ready.
  bool ready = false;
  SdkGuard("IsRewardedVideoReady", [&] { ready = rewardBasedVideo->IsLoaded(); });
  if (!ready) RequestRewardedVideo();
  return ready;
}

void AdManager::ShowRewardedVideo(float delay) {
  if (!gameObject()) return;
  StartCoroutine(CRShowRewardedVideoAd(delay));
}

engine::Coroutine AdManager::CRShowRewardedVideoAd(float delay) {
  // The delay runs on real time, so it also passes while the game is paused.
  co_await engine::WaitForSecondsRealtime(delay);
  if (!rewardBasedVideo) co_return;
  bool loaded = false;
  SdkGuard("CRShowRewardedVideoAd", [&] { loaded = rewardBasedVideo->IsLoaded(); });
  if (loaded) {
    // Cleared before the show, so the new video can pay once. Left set from the last video, it
    // would make the handler ignore this reward.
    videoRewardedOnce_ = false;
    SdkGuard("CRShowRewardedVideoAd",
             [this] { CheckAdsFull::ShowOwnAd([this] { rewardBasedVideo->Show(); }); });
  } else {
    // A video that is not loaded is only requested; this call does not come back to show it.
    RequestRewardedVideo();
  }
}

// The SDK's reward type and amount are ignored; RewardRule decides what is given.
void AdManager::HandleRewardBasedVideoRewarded(const std::string&, double) {
  // One video pays once, however often its SDK reports it.
  if (videoRewardedOnce_) {
    engine::Log::Write("AdManager: a second reward for the same video is ignored");
    return;
  }
  // Set before the reward is applied, so a repeated report arriving meanwhile is already turned
  // away.
  videoRewardedOnce_ = true;
  RewardRule::Apply();
  RequestRewardedVideo();
}

// Closing loads the next video whether or not this one paid.
void AdManager::HandleRewardBasedVideoClosed() { RequestRewardedVideo(); }
