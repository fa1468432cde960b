/*
 * Requests and shows ads by forwarding to a companion object, subject to remote switches and a
 * minimum gap between interstitials. One instance survives scene changes and is reached through a
 * static pointer, while the load flags it consults live in GoogleAds2. Start requests a banner and
 * an interstitial at once and again after a short delay, and the video network follows later.
 * Calls made through Forward do nothing when the instance or its companion is absent.
 */
#include "services/Vesk_AdManager2.h"

#include <exception>

#include "common/Services.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "services/GoogleAds2.h"
#include "services/GoogleAdsManager2.h"
#include "services/RemoteSettingsHandler.h"
#include "services/VideoAdsController.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<Vesk_AdManager2>("Vesk_AdManager2")
        .Instance(&Vesk_AdManager2::ads)
        .Field("timeStamp", &Vesk_AdManager2::timeStamp)
        .Field("isbannerLoaded", &GoogleAds2::isbannerLoaded)
        .Field("isShowOnLoaded", &GoogleAds2::isShowOnLoaded)
        .Field("isInterstitialLoaded", &GoogleAds2::isInterstitialLoaded)
        .Field("isReloadBanner", &GoogleAds2::isReloadBanner)
        .Field("isReloadIntertitial", &GoogleAds2::isReloadIntertitial)
        .Op("IsInternetConnection", &Vesk_AdManager2::IsInternetConnection)
        .Op("RequestAds", &Vesk_AdManager2::RequestAds)
        .Op("RequestBanner", &Vesk_AdManager2::RequestBanner)
        .Op("RequestIntertitial", &Vesk_AdManager2::RequestIntertitial)
        .Op("ShowBanner", &Vesk_AdManager2::ShowBanner)
        .Op("ShowIntertitial", &Vesk_AdManager2::ShowIntertitial)
        .Op("IsInterstitialLoaded", &Vesk_AdManager2::IsInterstitialLoaded)
        .Op("GetRateLink", &Vesk_AdManager2::GetRateLink)
        .Op("Rate", &Vesk_AdManager2::Rate)
        .Reset([] {
          // The flags are static members of GoogleAds2, so destroying the manager does not clear
          // them; this hook does.
          Vesk_AdManager2::ads = nullptr;
          GoogleAds2::isbannerLoaded = GoogleAds2::isShowOnLoaded = GoogleAds2::isbannerOnShow = false;
          GoogleAds2::isInterstitialLoaded = GoogleAds2::isReloadBanner = GoogleAds2::isReloadIntertitial =
              false;
        });

GoogleAdsManager2* Companion() {
  return Vesk_AdManager2::ads ? Vesk_AdManager2::ads->googleAdsManager2 : nullptr;
}

// Each forward to the companion logs a failure and returns.
template <class F>
void Forward(F&& f) {
  GoogleAdsManager2* c = Companion();
  if (!c) return;
  try {
    f(*c);
  } catch (const std::exception& e) {
    engine::Log::Write(e.what());
  } catch (...) {
    engine::Log::Write("ad SDK call failed");
  }
}
}  // namespace

bool Vesk_AdManager2::IsInternetConnection() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void Vesk_AdManager2::Awake() {
  // A second copy destroys its own object and leaves the first in charge, with its timers and ad
  // state intact.
  if (ads && ads != this) {
    engine::Destroy(gameObject());
    return;
  }
  ads = this;
  engine::DontDestroyOnLoad(gameObject());
}

void Vesk_AdManager2::OnDestroy() {
  if (ads == this) ads = nullptr;
}

void Vesk_AdManager2::Start() {
  // A duplicate turned away in Awake must not request ads if its Start still runs.
  if (ads != this) return;
  engine::Tweens::DelayedCall(kFirstRequestDelay, [] {
    // The callback captures nothing and looks the instance up again, because the manager may be
    // gone by the time it fires.
    if (!ads) return;
    ads->RequestAds();
    // This delay is counted from inside the first callback, so the video network starts about 0.5
    // + 2 = 2.5 seconds after Start. The remote switch is read when the call fires, not when it is
    // scheduled.
    engine::Tweens::DelayedCall(kVideoNetworkDelay, [] {
      if (Services::Remote().display_video_ads && VideoAdsController::videoAdsController)
        VideoAdsController::videoAdsController->InitializeVideoAds();
    });
  });
  // The delayed RequestAds repeats these two requests. If the ads have loaded by then, the load
  // flags make the repeats return early.
  RequestBanner();
  RequestIntertitial();
}

void Vesk_AdManager2::RequestAds() {
  if (!IsInternetConnection()) return;
  RequestBanner();
  // The interstitial request is held back half a second so that the two formats are not requested
  // in the same moment.
  engine::Tweens::DelayedCall(kInterstitialAfterBanner, [] {
    if (ads) ads->RequestIntertitial();
  });
}

void Vesk_AdManager2::RequestBanner() {
  if (!Services::Remote().display_banner_ads) return;
  GoogleAds2::isReloadBanner = false;
  // The type alone is not enough to skip: a banner that was requested but has not loaded is
  // requested again.
  if (bannerType == TypeAd::ADMOB && GoogleAds2::isbannerLoaded) return;
  bannerType = TypeAd::ADMOB;
  // Initialisation comes before the request. If it throws, Forward logs the failure and the
  // request below is still attempted.
  Forward([](GoogleAdsManager2& c) { c.InitAdmob(); });
  RequestAdmobBanner();
}

void Vesk_AdManager2::RequestIntertitial() {
  if (!Services::Remote().display_interstitial_ads || !IsInternetConnection()) return;
  // The loaded check precedes the clearing of the reload flag here, so an early return leaves that
  // flag as it was; RequestBanner clears its own flag first.
  if (GoogleAds2::isInterstitialLoaded) return;
  GoogleAds2::isReloadIntertitial = false;
  Forward([](GoogleAdsManager2& c) { c.InitAdmob(); });
  intertitialType = TypeAd::ADMOB;
  RequestAdmobInterstitial();
}

void Vesk_AdManager2::ShowBanner() {
  if (GoogleAds2::isbannerLoaded) ShowAdmobBanner();
}

void Vesk_AdManager2::ShowIntertitial() {
  const float t = engine::Time::realtimeSinceStartup();
  // With a delay of 30, a call accepted at second 100 blocks further ones until second 130. The
  // stamp starts at 0, so the same delay also holds back calls right after the app starts.
  if (t - timeStamp < Services::Remote().delay_interstital_time) return;
  timeStamp = t;
  if (GoogleAds2::isInterstitialLoaded) ShowAdmobInterstitial();
}

bool Vesk_AdManager2::IsInterstitialLoaded() { return GoogleAds2::isInterstitialLoaded; }
bool Vesk_AdManager2::IsBannerShowOnLoaded() { return GoogleAds2::isbannerOnShow; }

void Vesk_AdManager2::RequestAdmobBanner() {
  Forward([](GoogleAdsManager2& c) { c.RequestBanner(); });
}
void Vesk_AdManager2::ShowAdmobBanner() {
  Forward([](GoogleAdsManager2& c) { c.ShowBanner(); });
}
void Vesk_AdManager2::HideAdmobBanner() {
  Forward([](GoogleAdsManager2& c) { c.HideBanner(); });
}
void Vesk_AdManager2::DestroyAdmobBanner() {
  Forward([](GoogleAdsManager2& c) { c.DestroyBanner(); });
}
void Vesk_AdManager2::RequestAdmobInterstitial() {
  Forward([](GoogleAdsManager2& c) { c.RequestInterstitial(); });
}
void Vesk_AdManager2::ShowAdmobInterstitial() {
  Forward([](GoogleAdsManager2& c) { c.ShowInterstitial(); });
}
// The plain forwards are guarded too: a broken SDK never stops play.
void Vesk_AdManager2::RequestRewardedVideo() {
  Forward([](GoogleAdsManager2& c) { c.RequestVideoReward(); });
}
void Vesk_AdManager2::ShowRewardedVideo() {
  Forward([](GoogleAdsManager2& c) { c.ShowVideoReward(); });
}
bool Vesk_AdManager2::IsRewardedVideoLoaded() {
  // A result is needed here, so the companion is asked directly instead of through Forward. No
  // companion counts as not loaded.
  GoogleAdsManager2* c = Companion();
  return c && c->IsVideoRewardLoaded();
}
void Vesk_AdManager2::RequestNativeAds() {
  Forward([](GoogleAdsManager2& c) { c.RequestNativeAds(); });
}
bool Vesk_AdManager2::IsNativeAdsLoaded() {
  GoogleAdsManager2* c = Companion();
  return c && c->IsNativeAdsLoaded();
}
void Vesk_AdManager2::ShowNativeAds() {
  Forward([](GoogleAdsManager2& c) { c.ShowNativeAds(); });
}

std::string Vesk_AdManager2::GetRateLink() {
  // The two settings are joined with nothing between them, so the first must already end with
  // whatever has to precede the package id.
  return engine::Settings::GetString("storeWebDetails") + engine::Settings::GetString("packageId");
}

void Vesk_AdManager2::Rate() { engine::Application::OpenURL(GetRateLink()); }
