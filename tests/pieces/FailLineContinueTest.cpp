// The fail line and the continue offer, played on the real level scene.
#include <string>

#include "common/DataString.h"
#include "level/GameControll.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/CheckGameEndFail.h"
#include "pieces/ControlContinue.h"
#include "pieces/ControlEndgame.h"
#include "platform/core/Application.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/services/Analytics.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/LevelLayout.h"
#include "services/AdManager.h"
#include "support/LevelSceneFixture.h"
#include "windows/NoDiamonds.h"
#include "windows/NoInternet.h"

using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;
using Placement = GameControll::PlacementIntersAds;

namespace {

// Fills only the first nine of the level's 18 cells, with kind 1, and leaves the second row empty,
// so a single row meets the line.
int BottomRow(int cell) { return cell < 9 ? 1 : 0; }
int Nines(int) { return 9; }

// Adds one per matching event. Start clears the list, so counts begin at the start of the level.
int CountEvents(const std::string& name) {
  int n = 0;
  for (const auto& e : engine::Analytics::Events()) n += e.name == name;
  return n;
}

class FailLineContinueTest : public LevelSceneTest {
 protected:
  AdManager* ads = nullptr;

  void SetUp() override {
    LevelSceneTest::SetUp();
    // Starts each test online; the offline test forces 0 itself. TearDown passes -1 so that the
    // forced state does not carry over.
    engine::Application::ForceReachability(1);
    WriteStartBalls("3\n3\n3");
    WriteLevel(1, Level(18, BottomRow, Nines));
    WriteLevel(2, Level(18, BottomRow, Nines));
  }
  void TearDown() override {
    engine::Application::ForceReachability(-1);
    LevelSceneTest::TearDown();
  }

  // Can be called several times in one test. Each call loads the level again and replaces ads, so
  // pointers into the previous scene must be fetched anew.
  GameControll* Start(int level = 1) {
    // The board container outlives the scene; a level starts with it at the origin.
    if (ObjectPoolerManager::Instance) ObjectPoolerManager::Instance->transform()->SetPosition({0, 0, 0});
    GameControll* g = StartLevel(level);
    // An ad manager that only counts what it is asked for, kept across the scene's loads.
    engine::GameObject* o = engine::GameObject::Create("Ads");
    ads = o->AddComponent<AdManager>();
    engine::DontDestroyOnLoad(o);
    // Cleared last, so events sent while the level loads are not counted.
    engine::Analytics::Clear();
    return g;
  }
  // Works while the panel is still closed, which lets a test change the offer before it opens.
  static ControlContinue* Offer(GameControll* g) { return g->panelContinue->GetComponent<ControlContinue>(); }
  // Advances that bring the bottom row's blocks down onto the fail line.
  static int StepsToLine(const GameControll* g) {
    // Finds the smallest n, from 1 up, at which the lower edge of a block in the first row is no
    // longer above the line. With a start height of 4, steps and blocks of size 1 and a line at
    // -4, n = 7 leaves the edge at -3.5 and n = 8 brings it to -4.5, so the result is 8.
    int n = 1;
    while (layout::kYstart - n * g->vectorUnit.y - layout::kBlockSize / 2 > layout::kFailLineY) ++n;
    return n;
  }
  // Moves the board in one jump, without a real advance, so slMoveNext keeps its old value; a test
  // that depends on it has to set it. The three frames give physics time to report the contact.
  static void Cross(GameControll* g) {
    g->ObjectPooling->SetPosition(Vector3(0, -StepsToLine(g) * g->vectorUnit.y, 0));
    Frames(3);
  }
  // Takes the blocks off the line again, so that a later Cross makes a new contact.
  static void Lift(GameControll* g) {
    g->ObjectPooling->SetPosition(Vector3(0, 0, 0));
    Frames(3);
  }
};

TEST_F(FailLineContinueTest, OffersAndPricesFollowTheContinuesUsed) {
  struct Case {
    int used;
    bool video;
    const char* cost;
    // The buy button sits lower, at -280, only when the video button is shown along with it.
    float buyY;
  } cases[] = {{0, true, "Pay 5", -280},
               {1, false, "Pay 15", -110},
               {2, false, "Pay 30", -110},
               {3, false, "Pay 60", -110}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    GameControll* g = Start();
    // Set after Start and before the crossing, which is when the offer and price are chosen.
    CheckGameEndFail::checkWatchedVideos = c.used;
    // Switched on by hand, so the check below can see the crossing switch it off.
    g->dangreous->SetActive(true);
    Cross(g);
    ASSERT_TRUE(g->panelContinue->activeSelf());
    ControlContinue* offer = Offer(g);
    EXPECT_EQ(offer->watchButton->activeSelf(), c.video);
    EXPECT_EQ(offer->or_->activeSelf(), c.video);
    EXPECT_TRUE(offer->buyButton->activeSelf());
    EXPECT_EQ(offer->costText->text, c.cost);
    EXPECT_EQ(offer->buyButton->transform()->localPosition(), Vector3(0, c.buyY, 0));
    EXPECT_EQ(PlayerPrefs::GetInt(DataString::playing), 0) << "a level at the line cannot be resumed";
    EXPECT_FALSE(g->dangreous->activeSelf());
    EXPECT_FALSE(g->panelEndgame->activeSelf());
    // Nine blocks crossed together; the panel opened once.
    EXPECT_EQ(CountEvents("game_out_of_move"), 1);
    // An ASSERT, because the next line reads the last event and needs the list not to be empty. It
    // also relies on the level event being sent last.
    ASSERT_EQ(CountEvents("game_out_of_move_level"), 1);
    EXPECT_EQ(engine::Analytics::Events().back().data.at("level_number"), engine::Value(1));
    // Lets the opening animation finish; a timeout here shows up in the scale check that follows.
    RunUntil([g] { return g->panelContinue->transform()->localScale().x == 1; }, 1);
    EXPECT_EQ(g->panelContinue->transform()->localScale(), Vector3(1, 1, 1));
  }
}

TEST_F(FailLineContinueTest, OnlyBlocksCrossTheLine) {
  GameControll* g = Start();
  // Puts a small box of the given layer right on the line while the board stays at its start, so
  // no real block takes part. Earlier probes stay in the scene, but only layer 10 is expected to
  // open the panel.
  auto probe = [](int layer) {
    engine::GameObject* o = engine::GameObject::Create("Probe");
    o->SetLayer(layer);
    o->transform()->SetPosition({0, layout::kFailLineY, 0});
    o->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    Frames(3);
    return o;
  };
  probe(9);  // a ball
  probe(0);
  EXPECT_FALSE(g->panelContinue->activeSelf());
  // Still 1, so the ball and the plain object have not marked the level as lost either.
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::playing), 1);
  probe(10);
  EXPECT_TRUE(g->panelContinue->activeSelf());
}

TEST_F(FailLineContinueTest, FifthCrossingEndsTheLevelAtOnce) {
  struct Case {
    Placement placement;
    int interstitials;
    // With BEFORE, one interstitial is requested and the lost panel follows 0.3 s later; with
    // AFTER, the panel opens at once and nothing is requested.
    float delay;
  } cases[] = {{Placement::BEFORE, 1, 0.3f}, {Placement::AFTER, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.placement));
    GameControll* g = Start();
    g->placementIntersAds = c.placement;
    // Four continues used is one past the last priced offer, so the crossing goes straight to the
    // end of the level.
    CheckGameEndFail::checkWatchedVideos = 4;
    // Starts as true, so the false expected below must have been written by the loss.
    ControlEndgame::win = true;
    const int before = ads->requests;
    Cross(g);
    EXPECT_FALSE(g->panelContinue->activeSelf());
    EXPECT_FALSE(ControlEndgame::win);
    EXPECT_EQ(ads->requests - before, c.interstitials) << "one interstitial for the whole row";
    if (c.delay > 0) {
      EXPECT_FALSE(g->panelEndgame->activeSelf());
      // Cross has already run 3 frames, so these 15 make 18, or 0.3 s since the board moved. The
      // contact was noticed after the move, so the delay is not over yet; 6 more frames take it
      // past.
      Frames(15);
      EXPECT_FALSE(g->panelEndgame->activeSelf());
      Frames(6);
    }
    EXPECT_TRUE(g->panelEndgame->activeSelf());
    EXPECT_EQ(CountEvents("game_lose"), 1);
    EXPECT_EQ(CountEvents("game_out_of_move"), 0);
    EXPECT_EQ(ads->requests - before, c.interstitials);
    // The ad manager survives scene loads, so it is removed before the next case makes its own.
    // The extra frame lets the destruction take effect.
    engine::Destroy(ads->gameObject());
    Frames(1);
  }
}

TEST_F(FailLineContinueTest, PaidContinuePushesTheBoardBackThreeRows) {
  GameControll* g = Start();
  // Enough for the first two prices: 24 - 5 = 19, then 19 - 15 = 4.
  ObscuredPrefs::SetInt(DataString::diamonds, 24);
  const int steps = StepsToLine(g);
  g->slMoveNext = steps;  // as after the advances that brought the board down
  Cross(g);
  ControlContinue* offer = Offer(g);
  offer->ButtonContinue2();
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 19);
  EXPECT_EQ(offer->txtDiamonds->text, "19");
  EXPECT_EQ(CheckGameEndFail::checkWatchedVideos, 1);
  offer->ButtonContinue2();  // a second tap while the panel closes takes nothing more
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 19);
  ASSERT_TRUE(RunUntil([g, steps] { return g->slMoveNext == steps - 3; }, 3));
  // Three rows up from the line: if the line is 8 steps down, the board ends 5 steps down, at -5
  // times the row height.
  EXPECT_NEAR(g->ObjectPooling->position().y, (3 - steps) * g->vectorUnit.y, 1e-4f);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::playing), 1);
  Frames(10);
  EXPECT_FALSE(g->panelContinue->activeSelf());
  EXPECT_FALSE(g->fadingPanel2->activeSelf());
  EXPECT_FALSE(g->panelEndgame->activeSelf());
  // The payment was saved with the store.
  engine::PrefsDatabase::Close();
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 19);

  // The next crossing offers only diamonds, at the second price.
  Lift(g);
  Cross(g);
  ASSERT_TRUE(g->panelContinue->activeSelf());
  EXPECT_FALSE(offer->watchButton->activeSelf());
  EXPECT_EQ(offer->costText->text, "Pay 15");
  // The second payment raises the counter to 2, so the price follows continues used, not
  // crossings.
  offer->ButtonContinue2();
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 4);
  EXPECT_EQ(CheckGameEndFail::checkWatchedVideos, 2);
}

// The board steps onto the line in a real advance and the continue is paid either while it still
// steps down or once it stands. Until the push back is over no volley can leave: its end would
// stop the push half way and the push's snapshot would land in the middle of it.
TEST_F(FailLineContinueTest, NoVolleyUntilThePushBackHasArrived) {
  struct Case {
    const char* name;
    bool payDuringTheStep;
  } cases[] = {{"paid as the line is crossed", true}, {"paid once the board stands", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt(DataString::playing, 0);  // a fresh board, not the last case's snapshot
    GameControll* g = Start();
    ObscuredPrefs::SetInt(DataString::diamonds, 24);
    const int steps = StepsToLine(g);
    // One row short of the line, with slMoveNext set to match, so that the coming EndTurn makes
    // the crossing step itself.
    g->ObjectPooling->SetPosition(Vector3(0, -(steps - 1) * g->vectorUnit.y, 0));
    g->slMoveNext = steps - 1;
    Frames(3);
    // Makes sure the line has not been reached yet; otherwise the crossing would not come from the
    // real advance.
    ASSERT_FALSE(g->panelContinue->activeSelf());
    {
      // The braces end this scope before RunUntil drives frames of its own; the input blocks below
      // do the same.
      engine::FrameScope command;
      g->EndTurn();  // the volley is home: the board steps down onto the line
    }
    ASSERT_TRUE(RunUntil([g] { return g->panelContinue->activeSelf(); }, 2));
    if (!c.payDuringTheStep) {
      // The panel opens while the board is still moving. slMoveNext reaches steps only when the
      // step is complete, which is what separates the two cases.
      ASSERT_TRUE(RunUntil([g, steps] { return g->slMoveNext == steps; }, 2));
    }
    {
      engine::FrameScope command;
      Offer(g)->ButtonContinue2();
    }
    // Paying leaves endTurn false, and it must stay so until the push back arrives; the check
    // after the loop expects it true again.
    EXPECT_FALSE(g->endTurn);
    bool shot = false;
    // Tries to shoot on every frame of the push back, for at most 180 frames or 3 s. If the board
    // never arrives, the slMoveNext check after the loop fails.
    for (int frame = 0; frame < 180 && g->slMoveNext != steps - 3; ++frame) {
      {
        engine::FrameScope command;
        g->PointerDown(g->posBallFirst + Vector2(0.5f, 3.f));
        g->PointerUp();
      }
      // Keeps any shot seen, even if shotBall drops back to false on a later frame.
      shot = shot || g->shotBall;
      Frames(1);
    }
    EXPECT_FALSE(shot) << "a volley left during the push back";
    ASSERT_EQ(g->slMoveNext, steps - 3);
    EXPECT_TRUE(g->endTurn);
    EXPECT_NEAR(g->ObjectPooling->position().y, -(steps - 3) * g->vectorUnit.y, 1e-4f)
        << "the board stands a whole number of rows down";
    EXPECT_EQ(PlayerPrefs::GetInt(DataString::playing), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(DataString::scorePlaying), g->score);
    {
      engine::FrameScope command;
      // The same gesture as in the loop, which now has to fire. It shows that the earlier taps
      // were valid shots held back by the turn state, not bad aims.
      g->PointerDown(g->posBallFirst + Vector2(0.5f, 3.f));
      g->PointerUp();
    }
    EXPECT_TRUE(g->shotBall) << "play goes on once the board is back";
  }
}

TEST_F(FailLineContinueTest, NotEnoughDiamondsTakesNothing) {
  GameControll* g = Start();
  // One short of the first price of 5.
  ObscuredPrefs::SetInt(DataString::diamonds, 4);
  Cross(g);
  ControlContinue* offer = Offer(g);
  offer->ButtonContinue2();
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 4);
  EXPECT_EQ(CheckGameEndFail::checkWatchedVideos, 0);
  EXPECT_TRUE(g->panelContinue->activeSelf());
  // The no-diamonds window opens over the offer and the countdown stands still under it.
  ASSERT_NE(NoDiamonds::instance, nullptr);
  EXPECT_TRUE(offer->IsInternetPanelActive);
  const float left = offer->timeBuyRuby;
  Frames(60);
  EXPECT_EQ(NoDiamonds::instance->window->transform()->localScale().x, 1.f);
  // Compared exactly, since a single tick in those 60 frames would already break the rule.
  EXPECT_EQ(offer->timeBuyRuby, left);
  // Closing it starts the countdown again.
  NoDiamonds::instance->CloseWindow();
  EXPECT_FALSE(offer->IsInternetPanelActive);
  Frames(6);
  EXPECT_LT(offer->timeBuyRuby, left);
  // With exactly the price it goes through and leaves nothing.
  ObscuredPrefs::SetInt(DataString::diamonds, 5);
  // The same open offer is used again, so a refused payment does not use it up. A balance equal to
  // the price is enough: 5 - 5 = 0.
  offer->ButtonContinue2();
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 0);
  EXPECT_EQ(CheckGameEndFail::checkWatchedVideos, 1);
}

TEST_F(FailLineContinueTest, WithoutNetworkNeitherOfferTakesAnything) {
  GameControll* g = Start();
  ObscuredPrefs::SetInt(DataString::diamonds, 50);
  // Goes offline before the crossing, so the offer must still open without a network; only its
  // buttons are refused.
  engine::Application::ForceReachability(0);
  Cross(g);
  ControlContinue* offer = Offer(g);
  offer->ButtonContinue();
  offer->ButtonContinue2();
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 50);
  EXPECT_EQ(CheckGameEndFail::checkWatchedVideos, 0);
  EXPECT_EQ(CountEvents("watch_video"), 0);
  ASSERT_NE(NoInternet::instance, nullptr);
  EXPECT_TRUE(offer->IsInternetPanelActive);
  EXPECT_TRUE(g->panelContinue->activeSelf());
  Frames(40);
  EXPECT_EQ(NoInternet::instance->window->transform()->localScale().x, 1.f);
  NoInternet::instance->CloseWindow();
  // Closing this window clears the same flag that the no-diamonds window uses, so either one can
  // hold the countdown.
  EXPECT_FALSE(offer->IsInternetPanelActive);

  // Back online, the video offer asks for a video; none is ready yet, so nothing changes but the
  // flag, which the next return to the app uses up.
  engine::Application::ForceReachability(1);
  offer->ButtonContinue();
  EXPECT_EQ(CountEvents("watch_video"), 1);
  EXPECT_TRUE(GameControll::finishAdsVideo);
  EXPECT_EQ(CheckGameEndFail::checkWatchedVideos, 0);
  EXPECT_TRUE(g->panelContinue->activeSelf());
}

TEST_F(FailLineContinueTest, DeclineAndExpiryOpenTheLostPanelOnce) {
  struct Case {
    const char* name;
    bool decline;
    Placement placement;
    // Declining with ads AFTER requests nothing, while letting the time run out in the same
    // placement requests one.
    int interstitials;
  } cases[] = {{"decline, ads before", true, Placement::BEFORE, 1},
               {"decline, ads after", true, Placement::AFTER, 0},
               {"expiry, ads after", false, Placement::AFTER, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameControll* g = Start();
    g->placementIntersAds = c.placement;
    ControlContinue* offer = Offer(g);
    // Shortened before the crossing, because the countdown takes its starting value when the panel
    // opens.
    offer->timeBuyRubyStart = 1;
    Cross(g);
    // Read after the crossing, so only requests caused by declining or running out are counted.
    const int before = ads->requests;
    if (c.decline) {
      offer->ButtonClose();
      offer->ButtonClose();
    } else {
      // With the 3 frames from Cross, up to 53 of 60 frames have passed, leaving between about
      // 0.12 and 0.17 of the bar. Twelve more frames take it past the full second.
      Frames(50);
      EXPECT_FALSE(g->panelEndgame->activeSelf());
      EXPECT_GT(offer->imgTimeRun->fillAmount, 0.f);
      EXPECT_LT(offer->imgTimeRun->fillAmount, 0.25f);
      Frames(12);
    }
    EXPECT_TRUE(g->panelEndgame->activeSelf());
    EXPECT_FALSE(ControlEndgame::win);
    // A further second, so that a late second panel, event or request would show in the counts
    // below.
    Frames(60);
    EXPECT_FALSE(g->panelContinue->activeSelf());
    EXPECT_TRUE(g->fadingPanel2->activeSelf()) << "the lost panel keeps the dim layer";
    EXPECT_EQ(ads->requests - before, c.interstitials);
    EXPECT_EQ(CountEvents("game_lose"), 1);
    EXPECT_EQ(CheckGameEndFail::checkWatchedVideos, 0);
    engine::Destroy(ads->gameObject());
    Frames(1);
  }
}

TEST_F(FailLineContinueTest, CountdownStandsWhileAWindowIsOpenAndStartsAfreshEachOffer) {
  GameControll* g = Start();
  ControlContinue* offer = Offer(g);
  Cross(g);
  // The flag is raised by hand, so the countdown is tested without opening any window.
  offer->IsInternetPanelActive = true;
  const float left = offer->timeBuyRuby;
  Frames(30);
  EXPECT_FLOAT_EQ(offer->timeBuyRuby, left);
  offer->IsInternetPanelActive = false;
  Frames(30);
  // 30 frames are 0.5 s; the tolerance of 0.02 is a little over one frame.
  EXPECT_NEAR(offer->timeBuyRuby, left - 0.5f, 0.02f);

  // A flag left up by the last offer does not freeze the next one.
  offer->IsInternetPanelActive = true;
  offer->ButtonClose();
  Frames(40);
  ASSERT_FALSE(g->panelContinue->activeSelf());
  // The lost panel is put away by hand and the level is not restarted, so the same offer object
  // opens again with whatever state it kept.
  g->panelEndgame->SetActive(false);
  Lift(g);
  Cross(g);
  ASSERT_TRUE(g->panelContinue->activeSelf());
  EXPECT_FALSE(offer->IsInternetPanelActive);
  // Cross runs 3 frames, at most 0.05 s, so a fresh countdown has moved but is still within 0.1 s
  // of its start.
  EXPECT_GT(offer->timeBuyRuby, offer->timeBuyRubyStart - 0.1f);
  EXPECT_LT(offer->timeBuyRuby, offer->timeBuyRubyStart);
}

}  // namespace
