/*
 * Imitates a phone's ad SDK and video network with timers and AdScreen. A load is a timed call
 * that sets a flag or adds a banner strip; Show opens a card, whose outcome comes back through a
 * callback that records it and tells the game. Each object holds a life token, and replacing it in
 * Destroy or Reset keeps late callbacks from touching the object. Install reads the delays from
 * the settings, puts both services in place and hooks up AdScreen.
 */
#include "platform/services/DesktopAds.h"

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/services/AdCalls.h"
#include "platform/services/AdScreen.h"
#include "platform/services/AdSdk.h"
#include "platform/services/AdTimers.h"
#include "platform/services/ScriptedAds.h"
#include "platform/services/VideoAdNetwork.h"

namespace engine {
namespace {
constexpr const char* kVideoNetwork = "VideoAdsController";
constexpr const char* kRewardedSource = "AdManager";
// What one finished video of the ad SDK rewards, as the scripted SDK reports it.
constexpr const char* kRewardType = "diamonds";
constexpr double kRewardAmount = 5;

using Life = std::shared_ptr<int>;
// The int's value is never read; only whether its shared_ptr still lives matters.
Life NewLife() { return std::make_shared<int>(); }

// House ads always fill: a load completes after the delay.
class DesktopBanner : public BannerView {
 public:
  explicit DesktopBanner(std::string source) : source_(std::move(source)) {}
  // Takes the strip away with its owner; otherwise AdScreen would go on drawing it.
  ~DesktopBanner() override { Drop(); }
  void LoadAd() override {
    AdCalls::Record("banner_request", source_);
    // One strip per object: a request during a load or after it is recorded but starts nothing.
    if (slot_ != 0 || loading_) return;
    loading_ = true;
    // Even a delay of 0 waits for the end of a frame, so OnAdLoaded never runs inside LoadAd.
    AdTimers::After(DesktopAds::loadSeconds, life_, [this] {
      loading_ = false;
      // AdScreen runs a tap a while after the press, and the banner may be destroyed in between.
      std::weak_ptr<int> alive = life_;
      slot_ = AdScreen::Get().AddBanner([this, alive] {
        if (!alive.expired() && OnAdOpening) OnAdOpening();
      });
      // Show or Hide may have been called during the load; visible_ holds the last choice.
      AdScreen::Get().SetBannerVisible(slot_, visible_);
      if (OnAdLoaded) OnAdLoaded();
    });
  }
  // Like a phone's banner view, it shows once loaded unless hidden.
  void Show() override {
    AdCalls::Record("banner_show", source_);
    SetVisible(true);
  }
  void Hide() override {
    AdCalls::Record("banner_hide", source_);
    SetVisible(false);
  }
  void Destroy() override {
    AdCalls::Record("banner_destroy", source_);
    Drop();
  }

 private:
  void SetVisible(bool v) {
    visible_ = v;
    if (slot_ != 0) AdScreen::Get().SetBannerVisible(slot_, v);
  }
  // The new token also silences a tap already queued. A second call, as from the destructor after
  // Destroy, finds slot_ at 0 and removes nothing.
  void Drop() {
    life_ = NewLife();  // a pending load is dropped
    loading_ = false;
    if (slot_ != 0) AdScreen::Get().RemoveBanner(slot_);
    slot_ = 0;
  }
  std::string source_;
  bool visible_ = true;
  bool loading_ = false;
  int slot_ = 0;
  Life life_ = NewLife();
};

class DesktopInterstitial : public InterstitialAd {
 public:
  explicit DesktopInterstitial(std::string source) : source_(std::move(source)) {}
  void LoadAd() override {
    AdCalls::Record("interstitial_request", source_);
    AdTimers::After(DesktopAds::loadSeconds, life_, [this] {
      loaded_ = true;
      if (OnAdLoaded) OnAdLoaded();
    });
  }
  bool IsLoaded() override { return loaded_; }
  void Show() override {
    AdCalls::Record("interstitial_show", source_);
    if (!loaded_) return;
    // One load gives one show; the next needs a new LoadAd.
    loaded_ = false;
    // The card stays up, and closes, even if this object is gone by then.
    auto closed = OnAdClosed;
    std::string source = source_;
    // The closing handler is the one set when Show was called; a later change doesn't affect this
    // card.
    AdScreen::Get().ShowCard(AdCard::Kind::Interstitial, 0, [closed, source](AdCard::Outcome) {
      AdCalls::Record("interstitial_closed", source);
      if (closed) closed();
    });
    if (OnAdOpening) OnAdOpening();
  }
  void Destroy() override {
    AdCalls::Record("interstitial_destroy", source_);
    life_ = NewLife();
    loaded_ = false;
  }

 private:
  std::string source_;
  bool loaded_ = false;
  Life life_ = NewLife();
};

const char* VideoEvent(AdCard::Outcome o) {
  return o == AdCard::Outcome::Finished ? "video_finished" : "video_skipped";
}

class DesktopRewardedVideo : public RewardBasedVideoAd {
 public:
  void LoadAd(const std::string&) override {
    AdCalls::Record("video_request", kRewardedSource);
    if (loading_ || loaded_) return;
    loading_ = true;
    AdTimers::After(DesktopAds::loadSeconds, life_, [this] {
      loading_ = false;
      loaded_ = true;
    });
  }
  bool IsLoaded() override { return loaded_; }
  void Show() override {
    AdCalls::Record("video_show", kRewardedSource);
    if (!loaded_) return;
    loaded_ = false;
    std::weak_ptr<int> alive = life_;
    // The handlers are read when the card ends: their owner may have changed meanwhile.
    AdScreen::Get().ShowCard(AdCard::Kind::Video, DesktopAds::videoSeconds, [this, alive](AdCard::Outcome o) {
      AdCalls::Record(VideoEvent(o), kRewardedSource);
      // After a Reset the old card's outcome is still recorded, but no handler hears of it.
      if (alive.expired()) return;
      if (o == AdCard::Outcome::Finished && OnAdRewarded) OnAdRewarded(kRewardType, kRewardAmount);
      // Checked again, as the reward handler may itself have led to a Reset.
      if (!alive.expired() && OnAdClosed) OnAdClosed();
    });
  }
  void Reset() {
    life_ = NewLife();
    loaded_ = loading_ = false;
    OnAdRewarded = nullptr;
    OnAdClosed = nullptr;
    OnAdFailedToLoad = nullptr;
  }

 private:
  bool loaded_ = false;
  bool loading_ = false;
  Life life_ = NewLife();
};

class DesktopSdk : public AdSdk {
 public:
  void Initialize(const std::string&) override {}
  std::unique_ptr<BannerView> CreateBanner(const std::string&, AdPosition,
                                           const std::string& source) override {
    return std::make_unique<DesktopBanner>(source);
  }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string&, const std::string& source) override {
    return std::make_unique<DesktopInterstitial>(source);
  }
  RewardBasedVideoAd& RewardedVideo() override { return video_; }
  DesktopRewardedVideo video_;
};

// The network fetches its next video by itself once initialised.
class DesktopNetwork : public VideoAdNetwork {
 public:
  void Initialize(const std::string&, bool) override {
    if (initialised_) return;
    initialised_ = true;
    Reload();
  }
  bool IsReady(const std::string&) override { return ready_ && !showing_; }
  void Show(const std::string&, std::function<void(ShowResult)> result) override {
    AdCalls::Record("video_show", kVideoNetwork);
    if (!ready_ || showing_) return;
    ready_ = false;
    showing_ = true;
    std::weak_ptr<int> alive = life_;
    AdScreen::Get().ShowCard(
        AdCard::Kind::Video, DesktopAds::videoSeconds, [this, alive, result](AdCard::Outcome o) {
          AdCalls::Record(VideoEvent(o), kVideoNetwork);
          // The flags are updated before the result goes out, so its receiver finds IsShowing
          // false and the next load begun. After a Reset the flags belong to a new run and are
          // left alone, yet the result is still delivered.
          if (!alive.expired()) {
            showing_ = false;
            Reload();
          }
          if (result) result(o == AdCard::Outcome::Finished ? ShowResult::Finished : ShowResult::Skipped);
        });
  }
  bool IsShowing() override { return showing_; }
  void Reset() {
    // The new token drops a load still on its way, and clearing initialised_ lets the next
    // Initialize start another.
    life_ = NewLife();
    initialised_ = ready_ = showing_ = false;
  }

 private:
  void Reload() {
    AdTimers::After(DesktopAds::loadSeconds, life_, [this] { ready_ = true; });
  }
  bool initialised_ = false;
  bool ready_ = false;
  bool showing_ = false;
  Life life_ = NewLife();
};
}  // namespace

void DesktopAds::Install() {
  // The setting is in whole milliseconds: the default 0.8 s goes in as 800 and comes back as 0.8.
  // The video length is in whole seconds, 5 by default.
  loadSeconds =
      static_cast<float>(Settings::GetInt("desktopAdLoadMs", static_cast<int>(kDefaultLoadSeconds * 1000))) /
      1000.f;
  videoSeconds =
      static_cast<float>(Settings::GetInt("desktopAdVideoSeconds", static_cast<int>(kDefaultVideoSeconds)));
  AdSdk::Use(std::make_shared<DesktopSdk>());
  VideoAdNetwork::Use(std::make_shared<DesktopNetwork>());
  AdScreen::Hook(true);  // the toast draws from now on
  // A new run starts with nothing loaded; the singleton forgets the last run's handlers.
  static const bool registered = [] {
    // Registered once, however often Install runs. It looks up the services current at the reset,
    // and the casts give null for other kinds, which are left alone.
    Engine::RegisterReset([] {
      if (auto* s = dynamic_cast<DesktopSdk*>(&AdSdk::Current())) s->video_.Reset();
      if (auto* n = dynamic_cast<DesktopNetwork*>(&VideoAdNetwork::Current())) n->Reset();
    });
    return true;
  }();
  (void)registered;
}

void DesktopAds::Uninstall() {
  // Unhooking also clears the banners and open cards, without telling their owners.
  AdScreen::Hook(false);
  ScriptedAds::Install();
}

}  // namespace engine
