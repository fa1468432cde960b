/*
 * Plays both the ad SDK and the video network with timers in place of real ads, the static fill
 * and video choices deciding what happens. SDK and network calls pass through Call, which records
 * the named ones and throws under Fail. Results arrive later through AdTimers, tied to a life
 * token that an object replaces to drop what is pending. Full-screen ads take the focus and give
 * it back before they report their end.
 */
#include "platform/services/ScriptedAds.h"

#include <memory>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/services/AdCalls.h"
#include "platform/services/AdSdk.h"
#include "platform/services/AdTimers.h"
#include "platform/services/VideoAdNetwork.h"

namespace engine {
namespace {
constexpr const char* kVideoNetwork = "VideoAdsController";

// Records the call and, when the script says so, fails it as a broken SDK would.
void Call(const std::string& event, const std::string& source) {
  // Recorded before the throw, so a failing call still shows in the record. An empty event leaves
  // no record but can still fail.
  if (!event.empty()) AdCalls::Record(event, source);
  if (ScriptedAds::fill == ScriptedAds::Fill::Fail) throw std::runtime_error("ad SDK call failed");
}

// Called when a video's timer fires, so a script changed while the video runs still decides how it
// ends.
const char* VideoOutcome() {
  switch (ScriptedAds::video) {
    case ScriptedAds::Video::Finish:
      return "video_finished";
    case ScriptedAds::Video::Skip:
      return "video_skipped";
    case ScriptedAds::Video::Fail:
      return "video_failed";
  }
  return "video_failed";
}

// Scripted ads, like a phone's, take the app's focus while on screen.
void TakeFocus() { Engine::SendApplicationFocus(false); }
void GiveFocusBack() { Engine::SendApplicationFocus(true); }

class ScriptedBanner : public BannerView {
 public:
  explicit ScriptedBanner(std::string source) : source_(std::move(source)) {}
  void LoadAd() override {
    Call("banner_request", source_);
    // The fill is read when the timer fires, not at the request. Each call starts its own timer,
    // so two loads bring two callbacks.
    AdTimers::After(ScriptedAds::kLoadSeconds, life_, [this] {
      if (ScriptedAds::fill == ScriptedAds::Fill::Fill) {
        if (OnAdLoaded) OnAdLoaded();
      } else if (OnAdFailedToLoad) {
        OnAdFailedToLoad("No fill");
      }
    });
  }
  void Show() override { Call("banner_show", source_); }
  void Hide() override { Call("banner_hide", source_); }
  void Destroy() override {
    life_ = std::make_shared<int>();  // pending loads are dropped
    Call("banner_destroy", source_);
  }

 private:
  std::string source_;
  // The load callback holds a bare pointer to this object. The token ties that callback to the
  // object's life, so it must not be shared with anything that lives longer.
  std::shared_ptr<int> life_ = std::make_shared<int>();
};

class ScriptedInterstitial : public InterstitialAd {
 public:
  explicit ScriptedInterstitial(std::string source) : source_(std::move(source)) {}
  void LoadAd() override {
    Call("interstitial_request", source_);
    AdTimers::After(ScriptedAds::kLoadSeconds, life_, [this] {
      if (ScriptedAds::fill == ScriptedAds::Fill::Fill) {
        loaded_ = true;
        if (OnAdLoaded) OnAdLoaded();
      } else if (OnAdFailedToLoad) {
        OnAdFailedToLoad("No fill");
      }
    });
  }
  bool IsLoaded() override {
    // Even this query throws under Fail, so callers have to be ready for that.
    Call("", source_);
    return loaded_;
  }
  void Show() override {
    Call("interstitial_show", source_);
    // A show with nothing loaded is recorded, but takes no focus and calls no handler.
    if (!loaded_) return;
    // One load is good for one show. It is cleared before the opening handler runs, so a handler
    // that asks IsLoaded gets false.
    loaded_ = false;
    TakeFocus();
    if (OnAdOpening) OnAdOpening();
    // The card closes itself even if its interstitial object is gone by then.
    auto closed = OnAdClosed;
    // The callback works on copies and never touches this object. The closing handler is therefore
    // the one set when the show began.
    std::string source = source_;
    // The callback owns its own token, so neither Destroy nor the object's end can cancel the
    // closing. With life_ here, the focus would stay away after an early Destroy.
    auto keep = std::make_shared<int>();
    AdTimers::After(ScriptedAds::kInterstitialSeconds, keep, [keep, closed, source] {
      AdCalls::Record("interstitial_closed", source);
      GiveFocusBack();
      if (closed) closed();
    });
  }
  void Destroy() override {
    // Replaced before Call, which may throw: the pending load is dropped even when the call fails.
    life_ = std::make_shared<int>();
    loaded_ = false;
    Call("interstitial_destroy", source_);
  }

 private:
  std::string source_;
  bool loaded_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>();
};

class ScriptedRewardedVideo : public RewardBasedVideoAd {
 public:
  void LoadAd(const std::string&) override {
    Call("video_request", kSource);
    // The request is recorded, but a second one while a video is loading or loaded starts no timer
    // and brings no callback. Success has no callback here either: the caller asks IsLoaded.
    if (loading_ || loaded_) return;
    loading_ = true;
    AdTimers::After(ScriptedAds::kLoadSeconds, life_, [this] {
      loading_ = false;
      if (ScriptedAds::fill == ScriptedAds::Fill::Fill) {
        loaded_ = true;
      } else if (OnAdFailedToLoad) {
        OnAdFailedToLoad("No fill");
      }
    });
  }
  bool IsLoaded() override {
    Call("", kSource);
    return loaded_;
  }
  void Show() override {
    Call("video_show", kSource);
    if (!loaded_) return;
    loaded_ = false;
    TakeFocus();
    AdTimers::After(ScriptedAds::kVideoSeconds, life_, [this] {
      const bool finished = ScriptedAds::video == ScriptedAds::Video::Finish;
      AdCalls::Record(VideoOutcome(), kSource);
      // The reward comes before the close, so a close handler can already know whether one was
      // given. Skip and Fail only close.
      if (finished && OnAdRewarded) OnAdRewarded("diamonds", 5);
      GiveFocusBack();
      if (OnAdClosed) OnAdClosed();
    });
  }
  void Reset() {
    life_ = std::make_shared<int>();
    loaded_ = loading_ = false;
    OnAdRewarded = nullptr;
    OnAdClosed = nullptr;
    OnAdFailedToLoad = nullptr;
  }

 private:
  static constexpr const char* kSource = "AdManager";
  bool loaded_ = false;
  bool loading_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>();
};

class ScriptedSdk : public AdSdk {
 public:
  void Initialize(const std::string&) override { Call("", "AdManager"); }
  std::unique_ptr<BannerView> CreateBanner(const std::string&, AdPosition,
                                           const std::string& source) override {
    Call("", source);
    return std::make_unique<ScriptedBanner>(source);
  }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string&, const std::string& source) override {
    Call("", source);
    return std::make_unique<ScriptedInterstitial>(source);
  }
  RewardBasedVideoAd& RewardedVideo() override {
    Call("", "AdManager");
    return video_;
  }
  // The SDK owns the one rewarded video and hands out references to it. It is public so that the
  // reset in Install can reach it.
  ScriptedRewardedVideo video_;
};

class ScriptedNetwork : public VideoAdNetwork {
 public:
  void Initialize(const std::string&, bool) override {
    Call("", kVideoNetwork);
    // Set before Reload, which does nothing while this is false.
    initialised_ = true;
    Reload();
  }
  bool IsReady(const std::string&) override {
    Call("", kVideoNetwork);
    return ready_;
  }
  void Show(const std::string&, std::function<void(ShowResult)> result) override {
    Call("video_show", kVideoNetwork);
    // A show that is not ready, or comes during another, is recorded but never calls result.
    if (!ready_ || showing_) return;
    ready_ = false;
    showing_ = true;
    TakeFocus();
    AdTimers::After(ScriptedAds::kVideoSeconds, life_, [this, result] {
      // Cleared before result is called, so a handler that asks IsShowing gets false. The next
      // video is ready at the earliest kLoadSeconds later.
      showing_ = false;
      AdCalls::Record(VideoOutcome(), kVideoNetwork);
      const ShowResult r = ScriptedAds::video == ScriptedAds::Video::Finish ? ShowResult::Finished
                           : ScriptedAds::video == ScriptedAds::Video::Skip ? ShowResult::Skipped
                                                                            : ShowResult::Failed;
      GiveFocusBack();
      Reload();
      if (result) result(r);
    });
  }
  bool IsShowing() override {
    Call("", kVideoNetwork);
    return showing_;
  }
  void Reset() {
    life_ = std::make_shared<int>();
    initialised_ = ready_ = showing_ = false;
  }

 private:
  // The network fetches its next video by itself.
  void Reload() {
    if (!initialised_) return;
    AdTimers::After(ScriptedAds::kLoadSeconds, life_, [this] {
      // Under any other fill the network stays not ready, and no new try follows until Initialize
      // is called again.
      if (ScriptedAds::fill == ScriptedAds::Fill::Fill) ready_ = true;
    });
  }
  bool initialised_ = false;
  bool ready_ = false;
  bool showing_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>();
};
}  // namespace

// On an unknown word out keeps its value, so a caller can set a default first. ParseVideo does the
// same.
bool ScriptedAds::ParseFill(const std::string& text, Fill& out) {
  if (text == "fill")
    out = Fill::Fill;
  else if (text == "nofill")
    out = Fill::NoFill;
  else if (text == "fail")
    out = Fill::Fail;
  else
    return false;
  return true;
}

bool ScriptedAds::ParseVideo(const std::string& text, Video& out) {
  if (text == "finish")
    out = Video::Finish;
  else if (text == "skip")
    out = Video::Skip;
  else if (text == "fail")
    out = Video::Fail;
  else
    return false;
  return true;
}

// Gives the same words that ParseVideo takes, so a name can be parsed back.
const char* ScriptedAds::Name(Video v) {
  switch (v) {
    case Video::Finish:
      return "finish";
    case Video::Skip:
      return "skip";
    case Video::Fail:
      return "fail";
  }
  return "finish";
}

// Puts in both fakes together, replacing whatever was current. VideoAdNetwork::Current also calls
// this when no network is set.
void ScriptedAds::Install() {
  auto sdk = std::make_shared<ScriptedSdk>();
  auto network = std::make_shared<ScriptedNetwork>();
  AdSdk::Use(sdk);
  VideoAdNetwork::Use(network);
  // A new run starts with nothing loaded; the singleton forgets the last run's handlers.
  static bool registered = false;
  // Install may run more than once, but one reset is enough, since it looks up the current objects
  // when it runs.
  if (!registered) {
    registered = true;
    Engine::RegisterReset([] {
      // The cast gives null when another SDK has been put in its place, and that one is left
      // alone.
      if (auto* s = dynamic_cast<ScriptedSdk*>(&AdSdk::Current())) s->video_.Reset();
      if (auto* n = dynamic_cast<ScriptedNetwork*>(&VideoAdNetwork::Current())) n->Reset();
    });
  }
}

}  // namespace engine
