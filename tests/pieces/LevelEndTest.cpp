// The level-end panel on the real level scene: rewards, stars, confetti and the ways on.
#include <string>

#include "common/DataString.h"
#include "common/PopupWindows.h"
#include "common/WindowNames.h"
#include "level/GameControll.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/ControlEndgame.h"
#include "pieces/EffectStar.h"
#include "pieces/ParticleEndgame.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/TextRasterizer.h"
#include "platform/services/Analytics.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "support/LevelSceneFixture.h"

using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::Vector3;
using Placement = GameControll::PlacementIntersAds;

namespace {

// With Ones, this makes each level written in SetUp nine cells holding a single block, of kind 1
// and number 1, in cell 4. Comparing ActiveSquares with 0 or 1 relies on that.
int Middle(int cell) { return cell == 4 ? 1 : 0; }
int Ones(int) { return 1; }

// The count covers what was logged since the last Clear, so a test that expects an exact number
// clears the log just before the win or loss it measures.
int CountEvents(const std::string& name) {
  int n = 0;
  for (const auto& e : engine::Analytics::Events()) n += e.name == name;
  return n;
}

// A square under a switched-off parent is not counted, because activeInHierarchy looks at the
// parents too. The call needs a live pooler manager with a child named squarePooler.
int ActiveSquares() {
  int n = 0;
  engine::Transform* pool = ObjectPoolerManager::Instance->transform()->Find("squarePooler");
  for (engine::Transform* c : pool->children()) n += c->gameObject()->activeInHierarchy();
  return n;
}

class LevelEndTest : public LevelSceneTest {
 protected:
  // Level 7 is followed by 8, but 8 has no successor, which the last-level test depends on. The
  // first two lines of the ball list give level 1 its 3 balls and level 2 its 4.
  void SetUp() override {
    LevelSceneTest::SetUp();
    engine::Application::ForceReachability(1);
    WriteStartBalls("3\n4\n5\n6\n7\n8\n9\n10");
    for (int level : {1, 2, 3, 7, 8}) WriteLevel(level, Level(9, Middle, Ones));
  }
  // The value forced in SetUp, or by a test that went offline, must not carry over into the next
  // test.
  void TearDown() override {
    engine::Application::ForceReachability(-1);
    LevelSceneTest::TearDown();
  }

  static ControlEndgame* Panel(GameControll* g) { return g->panelEndgame->GetComponent<ControlEndgame>(); }
  // The last block goes and the turn ends: the level is won with `stars`.
  static void Win(GameControll* g, int stars) {
    // The board is emptied twice over: the squares are switched off here and the cell list is
    // zeroed below, so that both agree that nothing is left when EndTurn runs.
    for (engine::Transform* c : ObjectPoolerManager::Instance->transform()->Find("squarePooler")->children())
      c->gameObject()->SetActive(false);
    GameControll::keysDim.assign(GameControll::keysDim.size(), 0);
    g->star = stars;
    g->placementIntersAds = Placement::AFTER;
    g->endTurn = false;
    g->EndTurn();
    // The panel opens some time after EndTurn, hence a bounded wait. If the panel were still open
    // from an earlier round the wait would end at once, so callers close it first. A failed ASSERT
    // returns from Win alone and the calling test runs on.
    ASSERT_TRUE(RunUntil([g] { return g->panelEndgame->activeSelf(); }, 2));
  }
  static void Lose(GameControll* g) {
    // The result has to be set before the panel is switched on: the loss test checks the buttons
    // straight after this call with no frame between, so activation itself lays them out.
    ControlEndgame::win = false;
    g->panelEndgame->SetActive(true);
  }
  static int LitStars(ControlEndgame* e) {
    int n = 0;
    for (EffectStar* s : e->effectStar) n += s->lit();
    return n;
  }
};

TEST_F(LevelEndTest, FirstWinPaysOnceAndBestStarsOnlyGrow) {
  GameControll* g = StartLevel(7);
  // Cleared after StartLevel, so that whatever starting the level logs stays out of the counts
  // below.
  engine::Analytics::Clear();
  Win(g, 2);
  ControlEndgame* e = Panel(g);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 5);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::RewardKey(7)), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::LevelKey(7)), 2);
  EXPECT_EQ(e->rewardText(), "Reward: 5");
  EXPECT_TRUE(e->butWatch->activeSelf());
  EXPECT_FALSE(e->butReplay->activeSelf());
  // Next has three heights in these tests: -350 while the doubling button is offered, -235 once
  // both doublings are used, and -160 when the win pays nothing.
  EXPECT_EQ(e->butNext->transform()->localPosition(), Vector3(0, -350, 0));
  EXPECT_EQ(e->butNext->transform()->localScale(), Vector3(0, 0, 0)) << "Next grows in after the burst";
  EXPECT_EQ(e->txtStage->text, "Level 7");
  EXPECT_EQ(e->txtDiamonds->text, "5");
  ASSERT_EQ(CountEvents("game_win_level"), 1);
  EXPECT_EQ(CountEvents("game_win"), 1);
  EXPECT_EQ(engine::Analytics::Events().back().data.at("level_number"), engine::Value(7));
  // Stars light half a second apart, as many as were earned.
  EXPECT_EQ(LitStars(e), 0);
  // 32 frames end just past the first half second and 62 just past the second. The 60 after that
  // would leave ample time for a third star, so a count still at 2 shows that the lighting has
  // stopped.
  Frames(32);
  EXPECT_EQ(LitStars(e), 1);
  Frames(30);
  EXPECT_EQ(LitStars(e), 2);
  Frames(60);
  EXPECT_EQ(LitStars(e), 2);
  EXPECT_EQ(e->butNext->transform()->localScale(), Vector3(1, 1, 1));
  // What the first win wrote is on disk.
  engine::PrefsDatabase::Close();
  // The store was closed just before, so these reads have to fetch the values again and cannot be
  // answered from what the win left in memory.
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 5);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::RewardKey(7)), 1);

  // Second win of the same level, with fewer stars: no reward, no doubling, Next moves up.
  e->ButtonRetry();
  Frames(40);
  // Win waits for the panel to become active, so it must be seen closed here; otherwise the second
  // win would pass on the first one's panel.
  ASSERT_FALSE(g->panelEndgame->activeSelf());
  Win(g, 1);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 5);
  // The best result stays at 2 although this win earned 1, while the panel lights 1 star: it shows
  // the current win, not the record.
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::LevelKey(7)), 2);
  EXPECT_EQ(e->rewardText(), "");
  EXPECT_FALSE(e->butWatch->activeSelf());
  EXPECT_EQ(e->butNext->transform()->localPosition(), Vector3(0, -160, 0));
  Frames(90);
  EXPECT_EQ(LitStars(e), 1);

  e->ButtonRetry();
  Frames(40);
  // A better result does raise the record, from 2 to 3, yet still pays nothing, because the reward
  // for level 7 is already marked as taken.
  Win(g, 3);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::LevelKey(7)), 3);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 5);
}

TEST_F(LevelEndTest, TwoDoublingsPayTwentyAndTheNextPanelStartsAfresh) {
  GameControll* g = StartLevel(1);
  Win(g, 3);
  ControlEndgame* e = Panel(g);
  // Kept to compare with the next panel's label, which must return from "Double Again" to this
  // text.
  const std::string firstLabel = e->txtWatch->text;
  e->DoubleUpRewards();
  EXPECT_EQ(e->rewardText(), "Reward: 10");
  EXPECT_EQ(e->txtWatch->text, "Double Again");
  e->DoubleUpRewardsAgain();
  EXPECT_EQ(e->rewardText(), "Reward: 20");
  EXPECT_FALSE(e->butWatch->activeSelf());
  EXPECT_EQ(e->butNext->transform()->localPosition(), Vector3(0, -235, 0));
  // The win paid 5, the first doubling added 5 and the second 10, so the purse matches the 20 on
  // the reward line.
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 20);
  EXPECT_EQ(e->txtDiamonds->text, "20");

  // Leaves a used-up doubling behind on purpose, so that the 0 expected after the next win can
  // come only from a reset.
  e->doubleMultiplier = 1;
  e->ButtonNext();
  ASSERT_TRUE(RunUntil([g] { return !g->panelEndgame->activeSelf(); }, 2));
  Win(g, 1);
  EXPECT_EQ(GameControll::levelPlaying, 2);
  EXPECT_EQ(e->doubleMultiplier, 0);
  EXPECT_EQ(e->txtWatch->text, firstLabel);
  EXPECT_EQ(e->rewardText(), "Reward: 5");
  // The 20 from level 1 plus 5 for the first win of level 2.
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 25);

  // Asking for a doubling video changes nothing while no video is ready, but the flag, which the
  // next return to the app uses up.
  e->DoubleRewardButton();
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 25);
  EXPECT_EQ(e->rewardText(), "Reward: 5");
  EXPECT_TRUE(GameControll::finishAdsVideo);
}

TEST_F(LevelEndTest, DoublingOfflineOpensTheNoInternetWindowAndPaysNothing) {
  GameControll* g = StartLevel(1);
  Win(g, 3);
  ControlEndgame* e = Panel(g);
  const int before = ObscuredPrefs::GetInt(DataString::diamonds);
  // The connection is cut only after the win, so the doubling request is the step that meets it.
  engine::Application::ForceReachability(0);
  e->DoubleRewardButton();
  Frames(35);
  engine::Application::ForceReachability(-1);
  EXPECT_TRUE(PopupWindows::IsOpen(window_names::kNoInternet));
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), before);
  EXPECT_EQ(e->rewardText(), "Reward: 5");
}

TEST_F(LevelEndTest, LossOffersRetryAndTheConfettiStillBursts) {
  GameControll* g = StartLevel(2);
  // Sets up a lent ball size: XL is selected and marked to be reverted. Opening the panel has to
  // put M back and clear the mark.
  ObscuredPrefs::SetInt(DataString::mustRevert, 1);
  ObscuredPrefs::SetString(DataString::selectedSize, "XL");
  engine::Analytics::Clear();
  Lose(g);
  ControlEndgame* e = Panel(g);
  EXPECT_FALSE(e->butNext->activeSelf());
  EXPECT_TRUE(e->butReplay->activeSelf());
  EXPECT_FALSE(e->reward->activeSelf());
  EXPECT_FALSE(e->butWatch->activeSelf());
  EXPECT_EQ(CountEvents("game_lose"), 1);
  EXPECT_EQ(CountEvents("game_lose_level"), 1);
  EXPECT_EQ(CountEvents("game_win"), 0);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::RewardKey(2)), 0);
  // The lent ball size ends with the level.
  EXPECT_EQ(ObscuredPrefs::GetString(DataString::selectedSize), "M");
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::mustRevert), 0);

  // The container may already hold shards, so the burst is measured as growth from this count.
  // Nothing may be added in the first 20 frames, and by 40 there is one holder for each confetti
  // sprite.
  const int before = g->shateredParent->transform()->childCount();
  Frames(20);
  EXPECT_EQ(g->shateredParent->transform()->childCount(), before);
  Frames(20);
  const int holders = g->shateredParent->transform()->childCount() - before;
  EXPECT_EQ(holders, ParticleEndgame::instance->transform()->childCount()) << "every confetti sprite burst";
  // Children are indexed from zero, so with this many there beforehand, the index is that of the
  // first new holder.
  EXPECT_GT(g->shateredParent->transform()->GetChild(before)->childCount(), 1) << "into pieces";
  EXPECT_EQ(LitStars(e), 0);
}

// The cases placed AFTER must wait and ask for one interstitial; those placed BEFORE must go on at
// once and ask for none. Tapping twice checks that neither the step nor the request is doubled.
TEST_F(LevelEndTest, NextRetryAndMenuWaitForAnInterstitialPlacedAfter) {
  enum class Way { Next, Retry, Menu };
  struct Case {
    const char* name;
    Way way;
    Placement placement;
  } cases[] = {{"next", Way::Next, Placement::AFTER},
               {"retry", Way::Retry, Placement::AFTER},
               {"menu", Way::Menu, Placement::AFTER},
               {"next, ads before", Way::Next, Placement::BEFORE},
               {"menu, ads before", Way::Menu, Placement::BEFORE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
    // A manager left over from an earlier case may have been moved, so it goes back to the origin
    // before the level starts. There may be none yet, hence the null check.
    if (pools) pools->transform()->SetPosition({0, 0, 0});
    GameControll* g = StartLevel(1);
    engine::GameObject* adsObject = engine::GameObject::Create("Ads");
    auto* ads = adsObject->AddComponent<AdManager>();
    engine::DontDestroyOnLoad(adsObject);  // it counts across the menu's load
    Win(g, 1);
    // This has to follow Win, which sets the placement to AFTER itself.
    g->placementIntersAds = c.placement;
    // Moves the pool off the origin, so that finding it at zero after the taps proves that they
    // put it back.
    g->ObjectPooling->SetPosition({0, -2.97f, 0});
    ControlEndgame* e = Panel(g);
    const bool after = c.placement == Placement::AFTER;
    // Read after the win, so requests made while starting or winning the level are not counted.
    const int requests = ads->requests;
    // Held apart from g because the menu load can destroy the controller along with the panel. The
    // loop then asks IsAlive about this pointer without going through g.
    engine::GameObject* panel = g->panelEndgame;
    // Two taps between frames, each as a driver command; without a wait the menu is there at
    // the end of the first, and the panel with it.
    for (int tap = 0; tap < 2 && engine::GameObject::IsAlive(panel); ++tap) {
      // The scope closes at the end of each pass, so the second tap arrives after the first
      // command has been fully handled.
      engine::FrameScope command;
      switch (c.way) {
        case Way::Next:
          e->ButtonNext();
          break;
        case Way::Retry:
          e->ButtonRetry();
          break;
        case Way::Menu:
          e->ButtonClose();
          break;
      }
    }
    EXPECT_EQ(ObjectPoolerManager::Instance->transform()->position(), Vector3(0, 0, 0));
    // The condition groups as (menu or after) ? 0 : 1. Win switched the old square off, so a 1
    // means the new level has already been set out, which happens at once only for Next with ads
    // placed before.
    EXPECT_EQ(ActiveSquares(), c.way == Way::Menu || after ? 0 : 1);
    Frames(6);
    if (after) {
      EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 1) << "still waiting";
      EXPECT_EQ(ActiveSquares(), 0);
    }
    Frames(12);
    if (c.way == Way::Menu) {
      EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 2);
      // Two taps with a wait make one request, not two.
      EXPECT_EQ(ads->requests - requests, after ? 1 : 0);
      // The ads object outlives scene loads, so each case destroys its own and runs a frame before
      // the next case creates another.
      engine::Destroy(adsObject);
      Frames(1);
      continue;
    }
    EXPECT_EQ(GameControll::levelPlaying, c.way == Way::Next ? 2 : 1) << "one step however often tapped";
    // Level 2 starts with 4 balls and level 1 with 3, so the count confirms which level was really
    // set up.
    EXPECT_EQ(GameControll::totalBall, c.way == Way::Next ? 4 : 3);
    EXPECT_EQ(ActiveSquares(), 1);
    // StartPlay shows the banner once more; the interstitial comes on top.
    EXPECT_EQ(ads->requests - requests, (after ? 1 : 0) + 1);
    Frames(30);
    EXPECT_FALSE(g->panelEndgame->activeSelf());
    EXPECT_FALSE(g->fadingPanel2->activeSelf());
    engine::Destroy(adsObject);
    Frames(1);
  }
}

TEST_F(LevelEndTest, PastTheLastLevelThereIsNoNext) {
  GameControll* g = StartLevel(8);  // no level 9 is shipped
  Win(g, 2);
  ControlEndgame* e = Panel(g);
  Frames(120);
  EXPECT_FALSE(e->butNext->activeSelf());
  EXPECT_FALSE(e->butWatch->activeSelf());
  EXPECT_EQ(e->rewardText(), "More levels soon");
  EXPECT_FALSE(e->rewardIcon->activeSelf());
  EXPECT_TRUE(e->butReplay->activeSelf()) << "a replay instead";
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 5) << "the first win still pays";
  // Called directly although the button is hidden: even then the level must stay 8 and the panel
  // stay open.
  e->ButtonNext();
  Frames(30);
  EXPECT_EQ(GameControll::levelPlaying, 8);
  EXPECT_TRUE(g->panelEndgame->activeSelf());

  // A level with a next one shows its reward again.
  e->ButtonRetry();
  Frames(40);
  // The first retry closes the panel and replays level 8. Changing the number by hand makes the
  // second retry start level 7, which does have a next level and has not been won yet, so it pays
  // 5.
  GameControll::levelPlaying = 7;
  e->ButtonRetry();
  Frames(40);
  Win(g, 1);
  EXPECT_TRUE(e->butNext->activeSelf());
  EXPECT_FALSE(e->butReplay->activeSelf());
  EXPECT_EQ(e->rewardText(), "Reward: 5");
  EXPECT_TRUE(e->rewardIcon->activeSelf());
}

}  // namespace

// The reward line is laid out by the text's measured width: the diamond sits after the last
// digit, never on it, and the pair stays centred.
TEST_F(LevelEndTest, TheRewardDiamondFollowsTheTextWhateverTheAmount) {
  // The expected edges come from measuring the text, which cannot be done without a font.
  if (!engine::TextRasterizer::fontAvailable()) GTEST_SKIP() << "no font to measure with";
  GameControll* g = StartLevel(2);
  Win(g, 1);
  ControlEndgame* e = Panel(g);
  auto* text = e->reward->GetComponentInChildren<engine::ui::Text>(true);
  auto* label = engine::RectTransform::Of(text->gameObject());
  auto* icon = engine::RectTransform::Of(e->rewardIcon);
  // The first win's line, then both doublings'.
  for (void (ControlEndgame::*step)() :
       {static_cast<void (ControlEndgame::*)()>(nullptr), &ControlEndgame::DoubleUpRewards,
        &ControlEndgame::DoubleUpRewardsAgain}) {
    if (step) (e->*step)();
    const std::string line = text->text;
    SCOPED_TRACE(line);
    int w = 0, h = 0;
    ASSERT_TRUE(engine::TextRasterizer::Measure(line, text->fontSize, text->fontStyle, w, h));
    // The label's position is taken as the middle of its text. With a width of 100 at -20 the text
    // spans -70 to 30; an icon 40 wide at 50 spans 30 to 70, so it clears the text and the outer
    // edges add up to 0.
    const float textRight = label->anchoredPosition().x + w / 2.f;
    const float iconLeft = icon->anchoredPosition().x - icon->sizeDelta.x / 2;
    EXPECT_GE(iconLeft, textRight);
    const float textLeft = label->anchoredPosition().x - w / 2.f;
    const float iconRight = icon->anchoredPosition().x + icon->sizeDelta.x / 2;
    // Outer edges that mirror each other around zero add up to zero, which is what centred means
    // here. The tolerance of 1 leaves room for the measured width being a whole number.
    EXPECT_NEAR(textLeft + iconRight, 0.f, 1.f);
  }
}
