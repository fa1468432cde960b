// The level scene's pause panel played through its buttons, on the shipped levels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/DataString.h"
#include "common/SceneIndex.h"
#include "level/GameControll.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pause/HowtoPlay.h"
#include "pause/SettingPause.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"
#include "screen/Helpers.h"
#include "services/ControlSound.h"
#include "support/LevelSceneFixture.h"

using engine::GameObject;
using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::Vector2;

namespace {

// Both paths are absolute from the canvas. The pause buttons hang below kFrame, while the confirm,
// help and diamonds panels and the dim layer BottomPanel are siblings of that frame under kPanel,
// so they need the longer literal paths used further down.
constexpr const char* kPanel = "Canvas/PanelPause";
constexpr const char* kFrame = "Canvas/PanelPause/ResizingSettingsPanel";

// Plays the pause panel by scene path: a test starts a level, taps buttons through the event
// system, advances whole frames, then reads the result back from active flags, scale, alpha, label
// text, stored prefs and statics. A tap's direct effects can be checked at once, but panel
// animations need Seconds() before their end values hold. StartLevel() has to come before any path
// lookup in the level scene.
class PausePanelTest : public LevelSceneTest {
 protected:
  // gtest constructs the fixture before it calls SetUp(), so the base class already sees these
  // values when its own SetUp() runs.
  PausePanelTest() {
    shippedLevels = true;
    seed = 5;
  }
  void SetUp() override {
    LevelSceneTest::SetUp();
    // No audio is output; the sound checks read the list of played clip names instead.
    engine::Audio::UseNullBackend();
  }

  // Hides the base method so that the level being played is also the newest unlocked one. A test
  // that needs another unlock value must store it after this call.
  GameControll* StartLevel(int level) {
    PlayerPrefs::SetInt(DataString::levelUnlock, level);
    return LevelSceneTest::StartLevel(level);
  }
  // Counts 60 frames to a second. The added half rounds to the nearest frame before the cast
  // truncates, so 0.55 s gives 33 frames even if the float product lands just under 33.
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  static GameObject* At(const std::string& path) { return GameObject::FindByPath(path); }
  // False means either inactive somewhere up the hierarchy or not found at all. Checks on an
  // object's own flag use activeSelf() instead.
  static bool Shown(const std::string& path) {
    GameObject* g = At(path);
    return g && g->activeInHierarchy();
  }
  // The path must exist, as the result is dereferenced unchecked. The tests also call this on
  // closed panels, so they rely on FindByPath reaching inactive objects.
  static float ScaleX(const std::string& path) { return At(path)->transform()->localScale().x; }
  static float Alpha(const std::string& path) { return At(path)->GetComponent<engine::ui::Image>()->color.a; }
  static std::string LabelAt(const std::string& path) {
    return At(path)->GetComponent<engine::ui::Text>()->text;
  }

  // A finger on the button, as the player would: fails if it is hidden, covered or guarded.
  static void Tap(const std::string& path) {
    std::string error;
    GameObject* g = At(path);
    // A fatal assertion in a helper returns only from the helper; the calling test carries on
    // after a failed tap.
    ASSERT_NE(g, nullptr) << path;
    ASSERT_TRUE(engine::EventSystem::Tap(g, error)) << error;
  }
  // Not a dry run: when it returns true the button has really been pressed. If the path finds
  // nothing, error keeps its earlier content.
  static bool CanTap(const std::string& path, std::string& error) {
    GameObject* g = At(path);
    return g && engine::EventSystem::Tap(g, error);
  }
  // Pauses and lets the panel finish growing and its guard let go.
  static void Pause() {
    Tap("Canvas/ButtonPause");
    // After 0.55 s the frame is full size but its buttons still refuse taps; by 0.8 s they accept
    // them. A shorter wait would make the next Tap() fail.
    Seconds(0.8f);
  }
  static int Played(const std::string& clip) {
    const auto& names = engine::Audio::PlayedNames();
    return static_cast<int>(std::count(names.begin(), names.end(), clip));
  }
  static int ActiveBalls() {
    int n = 0;
    for (GameObject* b : GameObject::FindGameObjectsWithTag("ball")) n += b->activeInHierarchy();
    return n;
  }
};

TEST_F(PausePanelTest, PauseStopsTheGameAndContinueResumesIt) {
  StartLevel(2);
  Tap("Canvas/ButtonPause");
  EXPECT_EQ(engine::Time::timeScale, 0.f);
  EXPECT_TRUE(Shown(kPanel));
  // Taken after the tap, when time has already stopped, so an exact comparison is possible later.
  const float gameTime = engine::Time::time;
  // Grown, yet the continue button still ignores the finger for a moment.
  Seconds(0.55f);
  EXPECT_EQ(ScaleX(kFrame), 1.f);
  std::string error;
  EXPECT_FALSE(CanTap(std::string(kFrame) + "/ButContinue", error));
  // A covered button would fail the tap too; the message shows that the guard is the reason here.
  EXPECT_NE(error.find("not interactable"), std::string::npos) << error;
  Seconds(0.25f);
  EXPECT_EQ(engine::Time::time, gameTime) << "game time stands still while paused";
  EXPECT_EQ(ScaleX(kFrame), 1.f);
  EXPECT_FLOAT_EQ(Alpha("Canvas/PanelPause/FadingPanel"), 0.78f);

  Tap(std::string(kFrame) + "/ButContinue");
  EXPECT_EQ(engine::Time::timeScale, 1.f);
  // The tap only restores the time scale; game time moves on with the next frame.
  Frames(1);
  EXPECT_GT(engine::Time::time, gameTime);
  EXPECT_TRUE(Shown(kPanel)) << "the panel closes over half a second";
  Seconds(0.55f);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(ScaleX(kFrame), 0.f);
  EXPECT_EQ(Alpha("Canvas/PanelPause/FadingPanel"), 0.f);

  // And it opens again the same way.
  Pause();
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_EQ(ScaleX(kFrame), 1.f);
  EXPECT_EQ(engine::Time::timeScale, 0.f);
}

TEST_F(PausePanelTest, HowToPlayGivesWayToDiamondsFromLevel25) {
  struct Case {
    int level;
    bool howTo;
  };
  // The cases sit on both sides of the switch: 24 still offers the help, 25 is the first level to
  // offer diamonds in its place.
  for (Case c : {Case{1, true}, Case{24, true}, Case{25, false}, Case{30, false}}) {
    SCOPED_TRACE(c.level);
    StartLevel(c.level);
    Pause();
    EXPECT_EQ(Shown(std::string(kFrame) + "/ButHowtoPlay"), c.howTo);
    EXPECT_EQ(Shown(std::string(kFrame) + "/ButOpenDiamonds"), !c.howTo);
    // Each pass starts a level from scratch within one test, so the run and the prefs database are
    // put away first.
    engine::Engine::ResetRun();
    engine::PrefsDatabase::Close();
  }
}

TEST_F(PausePanelTest, RetryMidVolleyRestartsTheLevel) {
  GameControll* g = StartLevel(3);
  ASSERT_NE(g, nullptr);
  // A copy, not a reference: keysDim is static state that play changes, and the restart is
  // compared with the values from before the first shot.
  const std::vector<int> freshKeys = GameControll::keysDim;
  // The table is zero-based, so level 3 reads index 2.
  const int startBalls = GameControll::startBalls.at(2);
  // One full turn: the board steps down and scores; then a second volley still in flight.
  g->PointerDown({0, -3});
  g->PointerDrag({1.5f, 2});
  g->PointerUp();
  // Waits for the turn to end, at most 2400 frames or 40 s of play. Running out returns false and
  // fails the assertion instead of hanging the test.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 60 * 40; ++i) {
      if (g->slMoveNext == 1 && g->endTurn) return true;
      Frames(1);
    }
    return false;
  }());
  // The score and the board position must have left their starting values, or the zero checks
  // after the retry would prove nothing.
  ASSERT_GT(g->score, 0);
  ASSERT_NE(Vector2(g->ObjectPooling->position()), Vector2(0, 0));
  g->PointerDown({0, -3});
  g->PointerDrag({-1, 2});
  g->PointerUp();
  // Long enough for balls to be out, short enough that the volley has not ended; the next
  // assertion confirms it.
  Seconds(0.4f);
  ASSERT_GT(ActiveBalls(), 0);

  Pause();
  Tap(std::string(kFrame) + "/ButRetry");
  Seconds(0.6f);
  EXPECT_EQ(ScaleX("Canvas/PanelPause/PanelBackToRetry"), 1.f);
  EXPECT_TRUE(Shown("Canvas/PanelPause/BottomPanel"));
  Tap("Canvas/PanelPause/PanelBackToRetry/ButtonYes");
  // No frame runs between the tap and these checks, so the restart has to complete inside the
  // button's handler. Only the leftover balls and the closing panels get extra time below.
  EXPECT_EQ(engine::Time::timeScale, 1.f);
  EXPECT_EQ(g->score, 0);
  EXPECT_EQ(Vector2(g->ObjectPooling->position()), Vector2(0, 0));
  EXPECT_EQ(g->slMoveNext, 0);
  EXPECT_EQ(GameControll::totalBall, startBalls);
  EXPECT_EQ(GameControll::keysDim, freshKeys);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::playing), 1);
  Seconds(0.6f);
  EXPECT_EQ(ActiveBalls(), 0);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(ScaleX("Canvas/PanelPause/PanelBackToRetry"), 0.f);
  EXPECT_FALSE(At("Canvas/PanelPause/BottomPanel")->activeSelf());
}

TEST_F(PausePanelTest, OpeningRetryEndsALentBallSizeWhateverTheAnswer) {
  StartLevel(2);
  // These two values together make up a lent size: the flag asks for a revert, and the size is
  // something other than "M".
  ObscuredPrefs::SetInt(DataString::mustRevert, 1);
  ObscuredPrefs::SetString(DataString::selectedSize, "XL");
  GameControll* g = GameControll::instane;
  // A marker: a restart sets the score to 0, so finding 40 after the answer No shows that none
  // happened.
  g->score = 40;
  Pause();
  Tap(std::string(kFrame) + "/ButRetry");
  // Checked before either answer is given, since opening the question is what reverts the size.
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::mustRevert), 0);
  EXPECT_EQ(ObscuredPrefs::GetString(DataString::selectedSize), "M");
  Seconds(0.6f);
  Tap("Canvas/PanelPause/PanelBackToRetry/ButtonNo");
  Seconds(0.6f);
  EXPECT_EQ(g->score, 40) << "no restart";
  EXPECT_EQ(engine::Time::timeScale, 0.f) << "still paused";
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_EQ(ScaleX("Canvas/PanelPause/PanelBackToRetry"), 0.f);
  EXPECT_FALSE(At("Canvas/PanelPause/BottomPanel")->activeSelf());
  // The frame is usable again.
  Tap(std::string(kFrame) + "/ButContinue");
  EXPECT_EQ(engine::Time::timeScale, 1.f);
}

TEST_F(PausePanelTest, MenuLeavesThePausedLevelForTheMenuAtNormalSpeed) {
  StartLevel(4);
  ObscuredPrefs::SetInt(DataString::mustRevert, 1);
  ObscuredPrefs::SetString(DataString::selectedSize, "S");
  Pause();
  Tap(std::string(kFrame) + "/ButtonMenu");
  Seconds(0.6f);
  // No first: back on the pause panel, nothing changed.
  Tap("Canvas/PanelPause/PanelBackToMenu/ButtonNo");
  Seconds(0.6f);
  EXPECT_EQ(ScaleX("Canvas/PanelPause/PanelBackToMenu"), 0.f);
  // Unlike retry, opening the menu question leaves the lent size alone; it is reverted only by
  // Yes.
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::mustRevert), 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), SceneIndex::kLevel);

  Tap(std::string(kFrame) + "/ButtonMenu");
  Seconds(0.6f);
  Tap("Canvas/PanelPause/PanelBackToMenu/ButtonYes");
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::mustRevert), 0);
  EXPECT_EQ(ObscuredPrefs::GetString(DataString::selectedSize), "M");
  EXPECT_EQ(ActiveBalls(), 0);
  // The fade covers the screen on real time while the game is still paused.
  Frames(10);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), SceneIndex::kLevel);
  EXPECT_GT(Alpha("Helpers/Panel"), 0.2f);
  // Keeps the object itself, because the later checks must follow this very panel across the scene
  // change, not whatever the path finds then.
  engine::GameObject* carried = At("Helpers");
  Seconds(0.5f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), SceneIndex::kMenu);
  EXPECT_EQ(engine::Time::timeScale, 1.f);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::playing), 1) << "the level stays saved to resume";
  // The fade panel came along and clears over the menu, then goes.
  ASSERT_TRUE(engine::GameObject::IsAlive(carried));
  EXPECT_GT(carried->transform()->Find("Panel")->gameObject()->GetComponent<engine::ui::Image>()->color.a,
            0.f);
  Seconds(0.6f);
  Frames(1);
  EXPECT_FALSE(engine::GameObject::IsAlive(carried));
  // The tap succeeds only if nothing is left covering the menu.
  Tap("Canvas/BottomBar/ButtonClassic");
}

TEST_F(PausePanelTest, SoundSwitchMutesEverySoundAndKeepsItsState) {
  StartLevel(2);
  Pause();
  const std::string sw = std::string(kFrame) + "/ButSound";
  EXPECT_EQ(LabelAt(sw + "/Label"), "Sound On");
  auto* icon = At(sw + "/Icon")->GetComponent<engine::ui::Image>();
  EXPECT_EQ(icon->sprite, SettingPause::instance->soundOn);

  // Empties the list so the counts below start with the switch's own click.
  engine::Audio::ClearPlayed();
  Tap(sw);
  EXPECT_EQ(Played("button"), 1) << "heard: played before switching off";
  EXPECT_FALSE(SettingPause::sound);
  EXPECT_EQ(LabelAt(sw + "/Label"), "Sound Off");
  EXPECT_EQ(icon->sprite, SettingPause::instance->soundOff);
  ControlSound* cs = ControlSound::instance;
  for (engine::AudioSource* s :
       {cs->soundStart, cs->soundTouchItem, cs->soundBoom, cs->soundPlusBall, cs->soundLazer,
        cs->soundWarning, cs->soundTouchBottom, cs->soundWin, cs->soundEndGameFail, cs->soundButton})
    EXPECT_TRUE(s->mute);

  Tap(sw);
  // The count stays at 1 because a muted source adds nothing to the played list. The handler
  // therefore plays first and flips the setting afterwards, in both directions.
  EXPECT_EQ(Played("button"), 1) << "silent: played before switching on";
  EXPECT_TRUE(SettingPause::sound);
  EXPECT_EQ(LabelAt(sw + "/Label"), "Sound On");
  EXPECT_FALSE(cs->soundButton->mute);

  // Off again; the next pause shows it, and a new level scene keeps it off.
  Tap(sw);
  Tap(std::string(kFrame) + "/ButContinue");
  Seconds(0.6f);
  Pause();
  EXPECT_EQ(LabelAt(sw + "/Label"), "Sound Off");
  Tap(std::string(kFrame) + "/ButRetry");
  Seconds(0.6f);
  Tap("Canvas/PanelPause/PanelBackToRetry/ButtonYes");
  // Drops whatever the retry played, so a "levelStart" found below could only come from the newly
  // loaded scene.
  engine::Audio::ClearPlayed();
  engine::SceneManager::LoadScene(SceneIndex::kLevel);
  Frames(2);
  // Goes through the instance again, as cs points to the object of the scene that was just
  // replaced.
  EXPECT_TRUE(ControlSound::instance->soundStart->mute);
  EXPECT_EQ(Played("levelStart"), 0);
}

TEST_F(PausePanelTest, HelpPagesStopAtTheirEnds) {
  StartLevel(1);
  Pause();
  Tap(std::string(kFrame) + "/ButHowtoPlay");
  Seconds(0.6f);
  const std::string p = "Canvas/PanelPause/PanelHowtoPlay";
  EXPECT_EQ(ScaleX(p), 1.f);
  auto* h = At(p)->GetComponent<HowtoPlay>();
  // Counts the pages' own flags; exactly one may be on at a time.
  auto visiblePages = [&] {
    int n = 0;
    for (GameObject* page : h->pages) n += page->activeSelf();
    return n;
  };
  EXPECT_EQ(h->state, 1);
  EXPECT_EQ(LabelAt(p + "/Page"), "1/9");
  EXPECT_FALSE(Shown(p + "/ButPrevious"));
  EXPECT_TRUE(Shown(p + "/ButNext"));

  std::vector<std::string> titles;
  for (int k = 2; k <= 9; ++k) {
    Tap(p + "/ButNext");
    EXPECT_EQ(h->state, k);
    EXPECT_EQ(LabelAt(p + "/Page"), std::to_string(k) + "/9");
    EXPECT_EQ(h->imgSlide->sprite, h->Sprite(k));
    EXPECT_TRUE(Shown(p + "/ButPrevious"));
    EXPECT_EQ(visiblePages(), 1);
    // Collects the eight titles of pages 2 to 9; the title of page 1 is not among them.
    titles.push_back(h->title->text);
  }
  EXPECT_FALSE(Shown(p + "/ButNext"));
  std::sort(titles.begin(), titles.end());
  // std::unique drops only neighbouring duplicates, hence the sort. It returns the old end exactly
  // when all titles differ.
  EXPECT_EQ(std::unique(titles.begin(), titles.end()), titles.end()) << "every page says something else";
  // Called directly because the button is hidden on the last page and a tap would fail. The method
  // itself has to stop at 9, as ButPrevious() has to stop at 1.
  h->ButNext();
  EXPECT_EQ(h->state, 9);
  EXPECT_EQ(LabelAt(p + "/Page"), "9/9");

  for (int k = 8; k >= 1; --k) {
    Tap(p + "/ButPrevious");
    EXPECT_EQ(LabelAt(p + "/Page"), std::to_string(k) + "/9");
    EXPECT_TRUE(Shown(p + "/ButNext"));
  }
  EXPECT_FALSE(Shown(p + "/ButPrevious"));
  h->ButPrevious();
  EXPECT_EQ(h->state, 1);

  // Leaves page 1 before closing, so that the return to state 1 on the next pause can be told from
  // no change.
  Tap(p + "/ButNext");
  Tap(p + "/ButClose");
  Seconds(0.6f);
  EXPECT_EQ(ScaleX(p), 0.f);
  EXPECT_FALSE(At("Canvas/PanelPause/BottomPanel")->activeSelf());
  // The next pause starts the pages over.
  Tap(std::string(kFrame) + "/ButContinue");
  Seconds(0.6f);
  Pause();
  EXPECT_EQ(h->state, 1);
}

TEST_F(PausePanelTest, GetDiamondsOpensAndClosesOverTheDimLayer) {
  ObscuredPrefs::SetInt(DataString::diamonds, 17);
  // Any level from 25 up would do; below that the diamonds button is not shown.
  StartLevel(26);
  Pause();
  Tap(std::string(kFrame) + "/ButOpenDiamonds");
  Seconds(0.6f);
  const std::string p = "Canvas/PanelPause/PanelGetDiamonds";
  EXPECT_EQ(ScaleX(p), 1.f);
  EXPECT_FLOAT_EQ(Alpha("Canvas/PanelPause/BottomPanel"), 0.78f);
  EXPECT_EQ(LabelAt(p + "/Balance/Count"), "17");
  std::string error;
  EXPECT_FALSE(CanTap(std::string(kFrame) + "/ButContinue", error)) << "the dim layer covers the frame";
  Tap(p + "/ButNo");
  Seconds(0.6f);
  EXPECT_EQ(ScaleX(p), 0.f);
  EXPECT_FALSE(At("Canvas/PanelPause/BottomPanel")->activeSelf());
}

// Pausing on a board with no block left records the win quietly, then pauses as usual.
TEST_F(PausePanelTest, PauseOnAClearedBoardRecordsTheWin) {
  struct Case {
    const char* name;
    bool cleared;
    int unlocked;  // "b" before the pause, with level 5 playing
    int unlockedAfter;
    int playingAfter;
  };
  // With level 5 playing, clearing it raises the unlock from 5 to 6, but an unlock of 9 stays at
  // 9. Both wins set playing to 0, while a board with blocks left keeps 5 and 1.
  const Case cases[] = {
      {"cleared, newest level", true, 5, 6, 0},
      {"cleared, older level", true, 9, 9, 0},
      {"blocks left", false, 5, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameControll* g = StartLevel(5);
    ASSERT_NE(g, nullptr);
    // Replaces the 5 that StartLevel() has just stored.
    PlayerPrefs::SetInt(DataString::levelUnlock, c.unlocked);
    if (c.cleared) {
      // The board is emptied twice over: the pooled objects are switched off and the key table is
      // zeroed, so scene and data agree that no block is left.
      ObjectPoolerManager::Instance->OffAllObject();
      std::fill(GameControll::keysDim.begin(), GameControll::keysDim.end(), 0);
      Frames(1);
    }
    // A bare tap instead of Pause(), as the win must be on record as soon as the button is
    // pressed.
    Tap("Canvas/ButtonPause");
    EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), c.unlockedAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(DataString::playing), c.playingAfter);
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    engine::Engine::ResetRun();
    engine::PrefsDatabase::Close();
    // Deleted only after the database is closed, so that the next case does not inherit this one's
    // files.
    std::filesystem::remove_all(dir);
  }
}

// The fade panel of the level scene on its own.
TEST_F(PausePanelTest, FadePanelFades) {
  StartLevel(2);
  Helpers* h = Helpers::instance;
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->panel->gameObject()->activeSelf()) << "the scene comes out of the dark";
  std::string error;
  // This tap really pauses the game, so the clearing checked next also finishes while game time
  // stands still.
  EXPECT_TRUE(CanTap("Canvas/ButtonPause", error)) << "yet the first tap gets through: " << error;
  Seconds(0.6f);
  EXPECT_FALSE(h->panel->gameObject()->activeSelf());

  // Covering and clearing go on while paused; no scene is loaded.
  engine::Time::timeScale = 0;
  h->FadeInOut22();
  // Covering takes up to half a second and clearing about as long again, so the two waits catch
  // the panel first opaque and then switched off.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(h->panel->color.a, 1.f);
  EXPECT_FALSE(CanTap("Canvas/ButtonPause", error)) << "covered";
  Seconds(0.55f);
  EXPECT_FALSE(h->panel->gameObject()->activeSelf());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), SceneIndex::kLevel);

  // The dim runs on game time: it waits while the game is paused.
  h->FadeIn();
  Seconds(0.5f);
  // Half a second of frames has passed without any dimming; the same fade reaches 0.78 once the
  // time scale is back at 1.
  EXPECT_EQ(h->panel->color.a, 0.f);
  engine::Time::timeScale = 1;
  Seconds(0.55f);
  EXPECT_FLOAT_EQ(h->panel->color.a, 0.78f);
  h->FadeOut();
  Seconds(0.55f);
  EXPECT_FALSE(h->panel->gameObject()->activeSelf());
}

}  // namespace
