// The desktop ad stand-ins as a player meets them: loads that take a while, cards that hold
// the game still and take every finger, a close that appears late, a skip that pays nothing,
// a close at the end that pays once, and the focus going and coming back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AdCalls.h"
#include "platform/services/AdLayout.h"
#include "platform/services/AdScreen.h"
#include "platform/services/AdSdk.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/HouseAds.h"
#include "platform/services/VideoAdNetwork.h"
#include "platform/ui/UiFixture.h"

namespace {
using namespace engine;

// Short enough to keep the tests quick, and long enough for a check on either side: at 60 frames a
// second it spans 30 frames, and the load test looks at frame 24 and again at frame 36.
constexpr float kLoad = 0.5f;
// Longer than the one second after which DesktopVideoTest skips, so a skip lands inside the
// countdown. It must stay that way, or the skipping cases would end a finished video.
constexpr float kVideo = 3.0f;

// Hears the app's focus as every behaviour does.
class FocusLog : public Behaviour {
 public:
  // Every change in the order heard, not just the latest state, so a focus event sent twice fails
  // a comparison as surely as a missing one.
  std::vector<bool> focus;
  void OnApplicationFocus(bool f) override { focus.push_back(f); }
};

// Puts a clickable game under the ads. Tests start ads through the same interfaces the game uses,
// pass time in frames, press where AdLayout places the buttons, and then compare clicks, focus,
// time scale and the recorded ad calls.
class DesktopAdsTest : public UiTest {
 protected:
  FocusLog* log = nullptr;
  ui::Button* behind = nullptr;  // a full-screen button of the game under the ads
  int clicks = 0;

  // One house ad is registered, so the colour on screen is known in advance. The delays are set
  // after Install(), and the recorded calls are cleared last, so Events() lists only what the test
  // itself causes.
  void SetUp() override {
    UiTest::SetUp();
    HouseAds::Clear();
    HouseAd ad;
    ad.headline = "House";
    ad.background = Color::Hex(0x804020);
    HouseAds::Register(ad);
    DesktopAds::Install();
    DesktopAds::loadSeconds = kLoad;
    DesktopAds::videoSeconds = kVideo;
    AdCalls::Clear();
    log = GameObject::Create("Focus")->AddComponent<FocusLog>();
    behind = MakeButton("Behind", root(), {0, 0}, {1080, 1920});
    behind->onClick.AddListener([this] { ++clicks; });
  }
  void TearDown() override {
    DesktopAds::Uninstall();
    HouseAds::Clear();
    UiTest::TearDown();
  }

  // Adding 0.5 rounds to the nearest frame: 0.6 s gives 36.5, cut to 36. Without it, a product a
  // hair below a whole number would lose a frame.
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  static AdLayout Layout() { return AdLayout::For(Screen::width(), Screen::height()); }
  static Vector2 CloseButton() { return Layout().close.center(); }
  static Vector2 SkipButton() { return Layout().skip.center(); }
  static Vector2 BannerPoint() { return Layout().banner.center(); }
  static Vector2 Middle() { return {Screen::width() / 2.f, Screen::height() / 2.f}; }
  static bool Covered() { return AdScreen::Get().Covers(); }
  // The key stays down for one whole frame, so code that reads keys once a frame sees it before
  // the release.
  static void KeyPress(KeyCode k) {
    Input::FeedKey(k, true);
    Frames(1);
    Input::FeedKey(k, false);
  }
  static void Press(Vector2 at) {
    Tap(at);
    Frames(1);  // the card acts on it in the next frame
  }
  static std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const AdCall& c : AdCalls::All()) out.push_back(c.event);
    return out;
  }
};

TEST_F(DesktopAdsTest, LoadsCompleteAfterTheDelayFromTheSettings) {
  auto inter = AdSdk::Current().CreateInterstitial("unit", "AdManager");
  int loaded = 0;
  inter->OnAdLoaded = [&] { ++loaded; };
  inter->LoadAd();
  RewardBasedVideoAd& video = AdSdk::Current().RewardedVideo();
  video.LoadAd("rewarded");
  VideoAdNetwork::Current().Initialize("game", false);
  auto banner = AdSdk::Current().CreateBanner("unit", AdPosition::Bottom, "AdManager");
  int bannerLoaded = 0;
  banner->OnAdLoaded = [&] { ++bannerLoaded; };
  banner->LoadAd();
  banner->Show();

  // 24 of the 30 frames have passed, so nothing may be ready yet. The next wait brings the total
  // to 36.
  Seconds(kLoad - 0.1f);
  EXPECT_FALSE(inter->IsLoaded());
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_FALSE(VideoAdNetwork::Current().IsReady(""));
  EXPECT_EQ(bannerLoaded, 0);
  EXPECT_EQ(AdScreen::Get().bannerOnTop(), 0) << "nothing to draw before the banner loads";

  Seconds(0.2f);
  EXPECT_TRUE(inter->IsLoaded());
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(video.IsLoaded());
  EXPECT_TRUE(VideoAdNetwork::Current().IsReady(""));
  EXPECT_EQ(bannerLoaded, 1);
  EXPECT_NE(AdScreen::Get().bannerOnTop(), 0);
  // Initializing the video network adds no entry here, and Show() on the banner is recorded when
  // called, even though the banner had not loaded by then.
  EXPECT_EQ(Events(), (std::vector<std::string>{"interstitial_request", "video_request", "banner_request",
                                                "banner_show"}));
}

TEST_F(DesktopAdsTest, InterstitialClosesOnlyOnceItsCloseButtonShowsAndHoldsTheGameStill) {
  // Declared outside the block because the close callback writes to them after the interstitial's
  // own handle is gone.
  int opening = 0, closed = 0;
  {
    auto inter = AdSdk::Current().CreateInterstitial("unit", "AdManager");
    inter->OnAdOpening = [&] { ++opening; };
    inter->OnAdClosed = [&] {
      ++closed;
      EXPECT_EQ(Time::timeScale, 1.f) << "the time scale is back before its owner hears of the close";
    };
    inter->LoadAd();
    Seconds(kLoad + 0.1f);
    inter->Show();
    EXPECT_FALSE(inter->IsLoaded()) << "a shown interstitial is used up";
    inter->Destroy();
  }  // the card outlives its interstitial
  // No frame runs between Show() and these checks, so the opening callback, the cover, the lost
  // focus and the stopped time must all have happened by the time the calls above return.
  EXPECT_EQ(opening, 1);
  EXPECT_TRUE(Covered());
  EXPECT_EQ(log->focus, std::vector<bool>{false});
  EXPECT_EQ(Time::timeScale, 0.f);

  // The 0.2 s left over, 12 frames, makes room for the frames that the press and the key use up
  // themselves. The 0.3 s wait further down then carries the card past the limit.
  Seconds(AdCard::kCloseAfterSeconds - 0.2f);
  Press(CloseButton());
  KeyPress(KeyCode::Escape);
  EXPECT_TRUE(Covered()) << "no close before " << AdCard::kCloseAfterSeconds << " s";
  EXPECT_EQ(closed, 0);

  Seconds(0.3f);
  Press(CloseButton());
  EXPECT_FALSE(Covered());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(log->focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_EQ(clicks, 0) << "the presses on the card never reached the game";
  // Another second of play shows that the close is not reported again later.
  Seconds(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Events().back(), "interstitial_closed");
}

TEST_F(DesktopAdsTest, ATimeScaleThePlayerHadIsKept) {
  // Closing has to put back the value found at opening. A close that simply set 1 would start the
  // game behind the open panel.
  Time::timeScale = 0;  // a pause panel is open
  RewardBasedVideoAd& video = AdSdk::Current().RewardedVideo();
  video.LoadAd("rewarded");
  Seconds(kLoad + 0.1f);
  video.Show();
  Press(SkipButton());
  EXPECT_FALSE(Covered());
  EXPECT_EQ(Time::timeScale, 0.f);
}

// How a rewarded video ends, on either network: what the player presses, and when.
struct VideoEnd {
  const char* name;
  bool waitToTheEnd;
  bool backKey;  // the back key instead of the button on screen
  bool pays;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VideoEnd. Without it a failure would print the struct as raw bytes.
void PrintTo(const VideoEnd& e, std::ostream* os) { *os << e.name; }
// Payment follows the waiting alone: in each row pays equals waitToTheEnd, whichever of button or
// key ends the video. The names become parts of test names, so they must be unique and hold only
// letters, digits or underscores.
const VideoEnd kVideoEnds[] = {
    {"SkipButton", false, false, false},
    {"BackKeyDuringTheCountdown", false, true, false},
    {"CloseAtTheEnd", true, false, true},
    {"BackKeyAtTheEnd", true, true, true},
};

class DesktopVideoTest : public DesktopAdsTest, public ::testing::WithParamInterface<VideoEnd> {
 protected:
  // Plays one row of the table on a video that is already showing. The same steps serve both
  // networks, and each test then checks its own callbacks.
  void End() {
    const VideoEnd& e = GetParam();
    Seconds(e.waitToTheEnd ? kVideo + 0.1f : 1.f);
    EXPECT_TRUE(Covered());
    if (e.backKey) {
      KeyPress(KeyCode::Escape);
    } else {
      Press(e.waitToTheEnd ? CloseButton() : SkipButton());
    }
    EXPECT_FALSE(Covered());
    // Presses after the end find nothing more to pay.
    Press(CloseButton());
    // With the card gone, the press before this one falls on the game's button, which is the
    // single click the SDK test expects.
    KeyPress(KeyCode::Escape);
    // Twice kLoad, so a video that the network requests by itself at the close is ready when the
    // test checks for it.
    Seconds(1);
  }
};

TEST_P(DesktopVideoTest, TheAdSdksVideoPaysOnlyWhenWatchedToTheEnd) {
  RewardBasedVideoAd& video = AdSdk::Current().RewardedVideo();
  int rewarded = 0, closed = 0;
  video.OnAdRewarded = [&](const std::string&, double) { ++rewarded; };
  video.OnAdClosed = [&] { ++closed; };
  video.LoadAd("rewarded");
  Seconds(kLoad + 0.1f);
  video.Show();
  EXPECT_FALSE(video.IsLoaded());
  End();
  EXPECT_EQ(rewarded, GetParam().pays ? 1 : 0);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(log->focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(clicks, 1) << "only the press after the end reached the game";
  EXPECT_EQ(Events().back(), GetParam().pays ? "video_finished" : "video_skipped");
}

TEST_P(DesktopVideoTest, TheNetworksVideoReportsFinishedOrSkippedAndFetchesTheNext) {
  VideoAdNetwork& net = VideoAdNetwork::Current();
  net.Initialize("game", false);
  Seconds(kLoad + 0.1f);
  // A list rather than the last value, so a result reported twice fails the comparison.
  std::vector<ShowResult> results;
  net.Show("", [&](ShowResult r) { results.push_back(r); });
  EXPECT_TRUE(net.IsShowing());
  EXPECT_FALSE(net.IsReady(""));
  End();
  EXPECT_EQ(results, std::vector<ShowResult>{GetParam().pays ? ShowResult::Finished : ShowResult::Skipped});
  EXPECT_FALSE(net.IsShowing());
  EXPECT_TRUE(net.IsReady("")) << "the next video loaded by itself";
  EXPECT_EQ(log->focus, (std::vector<bool>{false, true}));
}

INSTANTIATE_TEST_SUITE_P(Ends, DesktopVideoTest, ::testing::ValuesIn(kVideoEnds),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DesktopAdsTest, ACardTakesEveryFingerAndKeyFromTheGame) {
  // A press the game had begun when the card opened is dropped: its lift clicks nothing.
  Input::FeedPointerDown(Middle());
  auto inter = AdSdk::Current().CreateInterstitial("unit", "AdManager");
  inter->LoadAd();
  Seconds(kLoad + 0.1f);
  inter->Show();
  Input::FeedPointerUp(Middle());
  Frames(1);
  EXPECT_EQ(clicks, 0);

  Tap(Middle());
  Input::FeedKey(KeyCode::Space, true);
  Input::FeedKey(KeyCode::Escape, true);
  Input::FeedScroll(Middle(), {0, 1});
  // Asked right after feeding, with no frame between, so the input must be withheld as it arrives
  // and not merely ignored by the card later.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Input::FeedKey(KeyCode::Space, false);
  Input::FeedKey(KeyCode::Escape, false);
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(Covered());

  // The full span is waited on top of the frames already spent under the card, so the close button
  // is sure to be showing.
  Seconds(AdCard::kCloseAfterSeconds);
  Press(CloseButton());
  ASSERT_FALSE(Covered());
  Tap(Middle());
  EXPECT_EQ(clicks, 1) << "the game has the finger again";
}

TEST_F(DesktopAdsTest, ABannerDrawsOnlyWhileLoadedShownAndAliveAndTakesItsOwnTaps) {
  auto banner = AdSdk::Current().CreateBanner("unit", AdPosition::Bottom, "AdManager");
  int opened = 0;
  banner->OnAdOpening = [&] { ++opened; };
  banner->LoadAd();
  Seconds(kLoad + 0.1f);
  const Vector2 at = BannerPoint();
  // Pixel (from the top left) in the strip's middle, clear of its texts.
  const int px = static_cast<int>(Layout().banner.xMin) + 4;
  // Image rows count down from the top while the layout counts up from the bottom. For a strip 100
  // pixels high at the foot of a 1920-pixel screen this gives row 1870.
  const int py = Screen::height() - static_cast<int>(Layout().banner.height() / 2);
  // Captures a fresh picture at each call, so it shows the banner's present state. Alpha is fixed
  // at 255 to leave only the colour to compare. EXPECT is used because a fatal ASSERT returns
  // nothing and cannot stand in a lambda that returns a value.
  auto stripColour = [&] {
    Image img;
    std::string error;
    EXPECT_TRUE(RenderSystem::Capture(img, error)) << error;
    const uint8_t* p = img.Pixel(px, py);
    return Color32{p[0], p[1], p[2], 255};
  };
  // The background registered in SetUp(), 0x804020, split into its red, green and blue bytes.
  const Color32 house{0x80, 0x40, 0x20, 255};

  EXPECT_EQ(stripColour(), house) << "a loaded banner shows unless hidden";
  Press(at);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(clicks, 0) << "the tap on the banner is the banner's";

  banner->Hide();
  EXPECT_NE(stripColour(), house);
  Press(at);
  EXPECT_EQ(clicks, 1) << "a hidden banner lets the finger through";
  banner->Show();
  EXPECT_EQ(stripColour(), house);

  banner->Destroy();
  EXPECT_NE(stripColour(), house);
  EXPECT_EQ(AdScreen::Get().bannerOnTop(), 0);
  banner->Show();
  EXPECT_EQ(AdScreen::Get().bannerOnTop(), 0) << "a destroyed banner stays gone";
  Press(at);
  EXPECT_EQ(opened, 1);
  // One click came through while the banner was hidden and one after it was destroyed; the tap it
  // took itself is not among them.
  EXPECT_EQ(clicks, 2);
}

TEST_F(DesktopAdsTest, ANewRunDropsTheCardsWithoutCallingBack) {
  int closed = 0;
  auto inter = AdSdk::Current().CreateInterstitial("unit", "AdManager");
  // The interstitial is still alive with its callback set when the run is reset, so a close
  // reported by the reset would be counted.
  inter->OnAdClosed = [&] { ++closed; };
  inter->LoadAd();
  Seconds(kLoad + 0.1f);
  inter->Show();
  ASSERT_TRUE(Covered());
  Engine::ResetRun();
  EXPECT_FALSE(Covered());
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(AdSdk::Current().RewardedVideo().IsLoaded());
}

}  // namespace
