/*
 * Loads and shows a banner, an interstitial and the shared rewarded video for Vesk_AdManager2. The
 * Request methods create or fetch an ad and start its load; the SDK's handlers then update the
 * loaded flags, raise the listener lists and call back into Vesk_AdManager2. The Show methods do
 * nothing until their ad is loaded. Handlers can fire after this object is gone, so life_ is
 * checked before its members are touched.
 */
#include "services/GoogleAds2.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "services/CheckAdsFull.h"
#include "services/Vesk_AdManager2.h"

namespace {
void Raise(const GoogleAds2::Handlers& handlers) {
  for (const auto& h : handlers)
    if (h) h();
}

// A handler that does nothing once its GoogleAds2 is gone.
template <class F>
auto While(const std::shared_ptr<int>& life, F f) {
  // The weak pointer does not prolong life_, so it expires together with the object that owns it.
  return [weak = std::weak_ptr<int>(life), f](auto&&... args) {
    if (!weak.expired()) f(args...);
  };
}
}  // namespace

// The flags that handlers set without capturing this are static, so a new object has to clear what
// an earlier one left.
GoogleAds2::GoogleAds2() {
  isbannerLoaded = false;
  isbannerOnShow = false;
  isInterstitialLoaded = false;
  isShowOnLoaded = false;
}

GoogleAds2::~GoogleAds2() {
  if (banner) banner->Destroy();
}

void GoogleAds2::RequestBanner(engine::AdPosition position) {
  banner = engine::AdSdk::Current().CreateBanner(_bannerId, position, kSource);
  banner->OnAdLoaded = While(life_, [this] {
    isbannerLoaded = true;
    // A banner that loads before anyone asked to show it is hidden at once.
    if (!isShowOnLoaded && banner) banner->Hide();
    if (Vesk_AdManager2::ads) Vesk_AdManager2::ads->ShowBanner();
  });
  banner->OnAdFailedToLoad = While(life_, [this](const std::string&) {
    // Destroying the banner frees this handler too: nothing of it is read after.
    GoogleAds2* self = this;
    engine::Log::Write("Banner_OnAdFailedToLoad");
    self->DestroyBanner();
    self->isReloadBanner = true;
    // Raised last, so listeners find the banner already gone and the reload flag set.
    Raise(self->OnAdFailedToLoad);
  });
  banner->OnAdOpening = While(life_, [] { isbannerOnShow = true; });
  banner->LoadAd();
}

void GoogleAds2::ShowBanner() {
  if (!isbannerLoaded || !banner) return;
  isShowOnLoaded = true;
  banner->Show();
}

void GoogleAds2::HideBanner() {
  isShowOnLoaded = false;
  if (banner) banner->Hide();
}

void GoogleAds2::DestroyBanner() {
  isbannerLoaded = false;
  isShowOnLoaded = false;
  if (!banner) return;
  // This can run inside the banner's own failure handler, so the view is parked here rather than
  // freed while its callback is still running.
  retiredBanner_ = std::move(banner);
  retiredBanner_->Destroy();
}

void GoogleAds2::RequestInterstitial() {
  // Only a finished load stops a new request; an ad that is still loading is replaced.
  if (isInterstitialLoaded) return;
  interstitial = engine::AdSdk::Current().CreateInterstitial(_interstitialId, kSource);
  interstitial->OnAdLoaded = While(life_, [] { isInterstitialLoaded = true; });
  interstitial->OnAdFailedToLoad = While(life_, [this](const std::string&) {
    isInterstitialLoaded = false;
    isReloadIntertitial = true;
    Raise(OnInterstitialAdFailedToLoad);
  });
  // The clock is put back even if this object is gone by the time the card closes.
  interstitial->OnAdOpening = [weak = std::weak_ptr<int>(life_), this] {
    engine::Time::timeScale = 0;
    // The captured this may dangle by now, so it is used only after the weak pointer has been
    // checked.
    if (!weak.expired()) Raise(OnInterstitialOpening);
  };
  interstitial->OnAdClosed = [weak = std::weak_ptr<int>(life_), this] {
    engine::Time::timeScale = 1;
    // Being static, this can be written even when the object is gone. It is cleared ahead of the
    // listeners so that one calling RequestInterstitial is not turned away as already loaded.
    isInterstitialLoaded = false;
    if (weak.expired()) return;
    Raise(OnInterstitialClosed);
    if (Vesk_AdManager2::ads) Vesk_AdManager2::ads->RequestIntertitial();
  };
  interstitial->LoadAd();
}

bool GoogleAds2::IsInterstitialLoaded() { return isInterstitialLoaded; }

void GoogleAds2::ShowInterstitial() {
  if (!isInterstitialLoaded || !interstitial) return;
  try {
    CheckAdsFull::ShowOwnAd([this] { interstitial->Show(); });
  } catch (...) {
    // The opening handler may have stopped the clock before the show threw, and no close would
    // follow to restart it.
    engine::Time::timeScale = 1;
    isInterstitialLoaded = false;
    throw;
  }
  isInterstitialLoaded = false;
}

void GoogleAds2::DestroyInterstitial() {
  if (!interstitial) return;
  // Parked like the banner, so the ad object outlives its Destroy call.
  retiredInterstitial_ = std::move(interstitial);
  retiredInterstitial_->Destroy();
}

void GoogleAds2::RequestRewardBasedVideo() {
  if (isVideoLoaded) return;
  rewardBasedVideo = &engine::AdSdk::Current().RewardedVideo();
  // The game's offers own the singleton's handlers (AdManager): this object only loads it.
  handleRewardedVideoSet = true;
  rewardBasedVideo->LoadAd(_videorewardId);
  // No load handler is set here, so the state is read once. If the load is still under way this
  // stays false and the next call asks again.
  isVideoLoaded = rewardBasedVideo->IsLoaded();
}

void GoogleAds2::ShowVideo() {
  // Asks the SDK rather than isVideoLoaded, which is not updated when a load finishes later.
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded())
    CheckAdsFull::ShowOwnAd([this] { rewardBasedVideo->Show(); });
}

void GoogleAds2::HandleNativeAdLoaded() {
  isNativeAdLoaded = true;
  engine::Log::Write("Ad loaded");
}

void GoogleAds2::HandleNativeAdFailedToLoad(const std::string& message) {
  isNativeAdLoaded = false;
  engine::Log::Write("Ad failed to load: " + message);
}
