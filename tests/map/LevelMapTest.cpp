// The menu's level map on a folder of level assets written by each test: the serpentine rows,
// what each button shows, where the map opens, the recycled rows and the unlock for diamonds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/DataString.h"
#include "common/PopupWindows.h"
#include "common/SceneIndex.h"
#include "common/WindowNames.h"
#include "level/LevelData.h"
#include "map/Content.h"
#include "map/DynamicScrollViewItemExample.h"
#include "map/DynamicVScrollView.h"
#include "map/SelectLevel.h"
#include "map/UnlockLevel.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/LevelSceneFixture.h"

using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::Vector2;

namespace {

// Fixture of the map tests. OpenMenu has to come first: it writes the level files and both stores,
// then loads the scene. The static helpers read the running list through Content::instance, so
// they follow each new scene load, but scroller, viewHeight, ButtonOf and Drag dereference the
// list unchecked and need an open menu.
class LevelMapTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    // The network state is forced so that a result does not depend on the machine the test runs
    // on; the offline unlock case sets it to 0 for itself.
    engine::Application::ForceReachability(1);
  }
  void TearDown() override {
    // Reachability and screen size are static state that would outlast the test, so both are put
    // back before the base class tears the scene down.
    engine::Application::ForceReachability(-1);
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    LevelSceneTest::TearDown();
  }

  // `levels` level assets, the stores as given, then the menu.
  void OpenMenu(int levels, int b, int diamonds = 0) {
    // The files must exist before the scene loads, because their number decides how long the list
    // is: 1000 levels give 200 rows of five, 23 levels give 5 rows.
    for (int n = 1; n <= levels; ++n) WriteLevel(n, "1.1");
    PlayerPrefs::SetInt(DataString::levelUnlock, b);
    ObscuredPrefs::SetInt(DataString::diamonds, diamonds);
    engine::SceneManager::LoadScene(SceneIndex::kMenu);
    Frames(2);
    ASSERT_NE(Content::instance, nullptr);
    ASSERT_NE(list(), nullptr);
    ASSERT_TRUE(RunUntil(Still, 3));  // a map opened before row 0 springs back first
  }
  // Null while no Content exists, which is why OpenMenu asserts on it before a test goes on.
  static DynamicScrollView* list() { return Content::instance ? Content::instance->list : nullptr; }
  static engine::ui::ScrollRect* scroller() { return list()->scrollRect; }
  // Measured in the canvas units that the row height and the scroll offset use, not in the screen
  // pixels that pointer positions use.
  static float viewHeight() { return engine::RectTransform::Of(list()->gameObject())->rect().height(); }

  // The button of the placed rows that shows `level`, if any.
  static SelectLevel* ButtonOf(int level) {
    // Searches the row objects that exist now, not the whole list, so a level scrolled far away
    // gives null. Inactive rows and buttons are passed over, so a level number left on them does
    // not count. Rows are recycled: a button returned here may show another level after the next
    // scroll, so look it up again instead of keeping it.
    for (int i = 0; i < list()->rowObjects(); ++i) {
      engine::GameObject* row = list()->rowObject(i);
      if (!row->activeSelf()) continue;
      for (SelectLevel* s : row->GetComponent<DynamicScrollViewItemExample>()->selectLevel)
        if (s->gameObject()->activeSelf() && s->level == level) return s;
    }
    return nullptr;
  }

  // A finger drags the map up by `dy` screen pixels (towards higher rows), a frame per step,
  // and lifts.
  static void Drag(float dy, int steps = 8) {
    std::string error;
    Vector2 at;
    // ASSERT macros leave the enclosing function with a plain return, so this helper has to return
    // void.
    ASSERT_TRUE(engine::EventSystem::CentreOf(list()->gameObject(), at, error)) << error;
    engine::Input::FeedPointerDown(at);
    for (int s = 1; s <= steps; ++s) {
      // Screen y grows upwards, so a positive dy raises the finger and the scroll offset. A dy of
      // 300 in 4 steps puts the finger 75, 150, 225 and 300 pixels above its start, one frame
      // each, so the scroll rect sees a steady movement from which the glide gets its speed.
      engine::Input::FeedPointerMove({at.x, at.y + dy * static_cast<float>(s) / static_cast<float>(steps)});
      Frames(1);
    }
    // Lifted at the last position and without a further frame, so a caller can read offset and
    // velocity as they are at the release.
    engine::Input::FeedPointerUp({at.x, at.y + dy});
  }
  // Both parts are needed: a map pulled past an end can be without speed for a moment while the
  // spring still has to bring it back.
  static bool Still() { return scroller()->velocity == Vector2{} && scroller()->Overshoot() == Vector2{}; }
  // The clamp to 0 covers a list shorter than the viewport, which has nothing to scroll.
  static float MaxOffset() { return std::max(0.f, list()->ContentLength() - viewHeight()); }
};

TEST_F(LevelMapTest, RowsRunInSerpentineOrder) {
  // Row r holds the levels 5r + 1 to 5r + 5. Even rows count up with the button index, odd rows
  // count down: row 3, button 2 is 20 - 2 = 18, and in row 199 button 0 shows 1000 and button 4
  // shows 996.
  struct Case {
    int row, button, level;
  } cases[] = {{0, 0, 1},  {0, 4, 5},  {1, 0, 10}, {1, 4, 6},      {2, 0, 11},
               {2, 4, 15}, {3, 0, 20}, {3, 2, 18}, {199, 0, 1000}, {199, 4, 996}};
  for (const Case& c : cases)
    EXPECT_EQ(DynamicScrollViewItemExample::LevelAt(c.row, c.button), c.level) << c.row << "/" << c.button;
}

TEST_F(LevelMapTest, EachButtonShowsItsLockStarsAndHighlight) {
  // The expected look of one star. Three is a sprite of its own, used on each of the three stars
  // when the level has the full score; Hidden means that the star object is inactive.
  enum Star { Off, On, Three, Hidden };
  // The cases are read against a frontier of 12: lower levels are open, 12 itself carries the
  // effect, 13 is locked but can be tapped, and from 14 on a level is locked and dead to taps.
  struct Case {
    int level;
    int stored;  // the level key; -100: absent
    bool locked, tappable, effect, greenLock;
    std::vector<Star> stars;
  } cases[] = {
      {12, -100, false, true, true, false, {Off, Off, Off}},  // the frontier
      {11, 2, false, true, false, false, {On, On, Off}},
      {3, 3, false, true, false, false, {Three, Three, Three}},
      {4, 9, false, true, false, false, {Three, Three, Three}},  // past 3: shown as 3
      {5, -4, false, true, false, false, {Off, Off, Off}},       // below 0: shown as 0
      {1, 1, false, true, false, false, {On, Off, Off}},
      {13, 2, true, true, false, true, {Hidden, Hidden, Hidden}},  // next: can be bought
      {14, 0, true, false, false, false, {Hidden, Hidden, Hidden}},
      {40, 0, true, false, false, false, {Hidden, Hidden, Hidden}},
  };
  // The marker -100 leaves the key out, which keeps "never played" apart from a stored 0. It must
  // differ from the stored values under test, one of which is itself negative.
  for (const Case& c : cases)
    if (c.stored != -100) PlayerPrefs::SetInt(DataString::LevelKey(c.level), c.stored);
  OpenMenu(100, 12);
  // SelectLevel holds the frontier in a static copy. The expectations below rest on it, so the
  // test stops here if it was not taken over from the store.
  ASSERT_EQ(SelectLevel::levelUnlock, 12);
  // One button is given the levels in turn, so SetData must also undo what the level before left:
  // the effect of 12 has to go at 11, and the green tint of 13 at 14.
  SelectLevel* s = ButtonOf(12);
  ASSERT_NE(s, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    s->SetData(c.level);
    EXPECT_EQ(s->level, c.level);
    EXPECT_EQ(s->txtLevel->text, std::to_string(c.level));
    EXPECT_EQ(s->imgLock->gameObject()->activeSelf(), c.locked);
    EXPECT_EQ(s->button->enabled(), c.tappable);
    EXPECT_EQ(s->effect->activeSelf(), c.effect);
    // The tint is checked on open levels too, although their lock object is inactive.
    EXPECT_EQ(s->imgLock->color.ToColor32(),
              c.greenLock ? SelectLevel::kNextLockTint : SelectLevel::kLockTint);
    // Asserted because the loop below indexes both vectors with the same i.
    ASSERT_EQ(s->stars.size(), c.stars.size());
    for (size_t i = 0; i < c.stars.size(); ++i) {
      EXPECT_EQ(s->stars[i]->gameObject()->activeSelf(), c.stars[i] != Hidden) << "star " << i;
      // A hidden star may keep whichever sprite it had, so only its inactive state counts.
      if (c.stars[i] == Hidden) continue;
      const engine::SpritePtr want = c.stars[i] == Off  ? s->starOff
                                     : c.stars[i] == On ? s->starOn
                                                        : s->starOn3Stars;
      EXPECT_EQ(s->stars[i]->sprite, want) << "star " << i;
    }
  }
}

TEST_F(LevelMapTest, OpensOneRowBeforeTheFrontierRow) {
  // The expected rows follow b / 5 - 1 in whole numbers: 12 / 5 - 1 = 1, one row above row 2,
  // where level 12 lies. A multiple of five is the last level of its row and opens on that row
  // itself: 15 gives 2, and levels 11 to 15 are row 2. Below 5 the result is -1, a row before the
  // start.
  struct Case {
    int b;
    float rows;
  } cases[] = {{3, -1}, {4, -1}, {5, 0}, {9, 0}, {10, 1}, {12, 1}, {14, 1}, {15, 2}, {503, 99}};
  for (const Case& c : cases)
    EXPECT_EQ(DynamicScrollView::FrontierOffset(c.b, 240), 240 * c.rows) << "b " << c.b;

  // In the scene: on the frontier when it lies inside the list; below row 0 the map springs
  // back to its start.
  OpenMenu(1000, 503);
  // The row height is read from the running list, so the test does not depend on the layout's
  // numbers.
  const float h = list()->_itemSize;
  // Level 503 lies in row 100 (501 to 505), so the map opens at 99 rows.
  EXPECT_FLOAT_EQ(list()->frontierOffset, 99 * h);
  EXPECT_FLOAT_EQ(list()->ScrollOffset(), 99 * h);
  ASSERT_NE(ButtonOf(503), nullptr);
  EXPECT_TRUE(ButtonOf(503)->effect->activeSelf());
  EXPECT_NE(ButtonOf(504), nullptr);

  // The level files are still in place, so a new frontier and a new scene load are enough. list()
  // then returns the list of the new scene.
  PlayerPrefs::SetInt(DataString::levelUnlock, 3);
  engine::SceneManager::LoadScene(SceneIndex::kMenu);
  Frames(2);
  // frontierOffset keeps the place that was asked for, -h, even though the scroll offset itself
  // springs back to 0.
  EXPECT_FLOAT_EQ(list()->frontierOffset, -h);
  EXPECT_TRUE(RunUntil(Still, 3));
  EXPECT_NEAR(list()->ScrollOffset(), 0, 0.5f);
}

TEST_F(LevelMapTest, KeepsOnlyTheRowsThatFitAndEveryPlacedRowShowsItsLevels) {
  OpenMenu(1000, 1);
  const float h = list()->_itemSize;
  // The number of rows that cover the viewport, rounded up. The limit of fit + 2 leaves room for
  // spare rows at the edges and would be broken by a list that makes an object per level row.
  const int fit = static_cast<int>(std::ceil(viewHeight() / h));
  EXPECT_LE(list()->rowObjects(), fit + 2);
  EXPECT_EQ(list()->totalItemCount, 200);
  EXPECT_FLOAT_EQ(list()->ContentLength(), 200 * h);

  // Whatever the offset, the rows in the viewport are placed, at their place, with their levels.
  auto checkRows = [&](const std::string& when) {
    SCOPED_TRACE(when);
    // Read at each call, so the same check serves wherever the map stands.
    const float offset = list()->ScrollOffset();
    std::vector<bool> seen(200, false);
    for (int i = 0; i < list()->rowObjects(); ++i) {
      engine::GameObject* row = list()->rowObject(i);
      if (!row->activeSelf()) continue;
      // The list row that object i stands for at present; it changes as the objects are recycled.
      const int r = list()->rowIndex(i);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, 200);
      seen[static_cast<size_t>(r)] = true;
      // Rows hang downwards from the top of the content, so y is negative: row 3 sits at -3h.
      EXPECT_FLOAT_EQ(engine::RectTransform::Of(row)->anchoredPosition().y, -r * h) << "row " << r;
      auto* item = row->GetComponent<DynamicScrollViewItemExample>();
      for (int b = 0; b < 5; ++b)
        EXPECT_EQ(item->selectLevel[static_cast<size_t>(b)]->level,
                  DynamicScrollViewItemExample::LevelAt(r, b));
    }
    // The clamps to 0 and 199 matter when the map is pulled past an end and the computed row does
    // not exist.
    const int first = std::max(0, static_cast<int>(std::floor(offset / h)));
    // One unit is taken off the lower edge so that a row which merely touches it is not demanded.
    // With rows of 240 in a view of 720 at offset 0, 719 / 240 gives row 2; without the
    // subtraction row 3 would be asked for.
    const int last = std::min(199, static_cast<int>(std::floor((offset + viewHeight() - 1) / h)));
    for (int r = first; r <= last; ++r)
      EXPECT_TRUE(seen[static_cast<size_t>(r)]) << "row " << r << " missing";
  };
  checkRows("at the start");
  for (int i = 0; i < 12; ++i) Drag(700);
  EXPECT_TRUE(RunUntil(Still, 10));
  // Makes sure that the drags really moved the map more than 20 rows, so that the next check does
  // not look at the opening rows again.
  EXPECT_GT(list()->ScrollOffset(), 20 * h);
  checkRows("after a long drag down the list");
  list()->SetScrollOffset(MaxOffset());
  // The list gets a frame to place its rows after the jump.
  Frames(1);
  checkRows("at the end");
  ASSERT_NE(ButtonOf(1000), nullptr);
  Drag(-900);
  EXPECT_TRUE(RunUntil(Still, 10));
  checkRows("after a drag back");
  // Scrolling to the end and back must not have added row objects beyond the limit.
  EXPECT_LE(list()->rowObjects(), fit + 2);

  // A taller screen shows more rows: the list makes what it now needs, and no more.
  engine::Screen::SetSize(540, 1260);
  Frames(2);
  // h still holds the height from before the resize, so the checks below also require that rows
  // keep their height on the taller screen.
  const int tallFit = static_cast<int>(std::ceil(viewHeight() / h));
  EXPECT_GT(tallFit, fit);
  EXPECT_LE(list()->rowObjects(), tallFit + 2);
  checkRows("on a 9:21 screen");
}

TEST_F(LevelMapTest, LastRowShowsOnlyShippedLevels) {
  OpenMenu(23, 23);  // row 4 holds 21 to 23; 24 and 25 do not ship
  // 23 levels need 23 / 5 rounded up, five rows. The last one has five buttons for three levels,
  // and the two left over must not be found by ButtonOf.
  list()->SetScrollOffset(MaxOffset());
  Frames(1);
  EXPECT_EQ(list()->totalItemCount, 5);
  for (int level : {21, 22, 23}) EXPECT_NE(ButtonOf(level), nullptr) << level;
  EXPECT_EQ(ButtonOf(24), nullptr);
  EXPECT_EQ(ButtonOf(25), nullptr);
  EXPECT_TRUE(ButtonOf(23)->effect->activeSelf());
}

TEST_F(LevelMapTest, ReleasedDragGlidesSlowerAndStopsElasticallyAtBothEnds) {
  OpenMenu(1000, 1);
  Drag(300, 4);
  const float released = list()->ScrollOffset();
  // Asserted, because the checks on gliding mean nothing if the map was already at rest when the
  // finger lifted.
  ASSERT_GT(scroller()->velocity.y, 0);
  const float v0 = scroller()->velocity.y;
  Frames(10);
  EXPECT_GT(list()->ScrollOffset(), released) << "the map glides on after the finger lifts";
  EXPECT_LT(scroller()->velocity.y, v0) << "and slows down";
  // A finger put down on the gliding map stops it, even on a button.
  {
    std::string why;
    Vector2 on;
    SelectLevel* b = nullptr;
    // The glide may have reached any row, so the first level that has a placed button is taken.
    for (int level = 1; level <= 1000 && !b; ++level) b = ButtonOf(level);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(engine::EventSystem::CentreOf(b->button->gameObject(), on, why)) << why;
    engine::Input::FeedPointerDown(on);
    // Read without a frame in between: the press itself has to stop the map, not the next update.
    EXPECT_EQ(scroller()->velocity, Vector2{});
    const float held = list()->ScrollOffset();
    Frames(5);
    EXPECT_FLOAT_EQ(list()->ScrollOffset(), held);
    engine::Input::FeedPointerMove({on.x, on.y + 60});  // and drags it on from there
    engine::Input::FeedPointerUp({on.x, on.y + 60});
  }
  EXPECT_TRUE(RunUntil(Still, 10));

  // Past the start: the finger pulls the map less far than it moves, the map comes back.
  list()->SetScrollOffset(0);
  Frames(1);
  std::string error;
  Vector2 at;
  ASSERT_TRUE(engine::EventSystem::CentreOf(list()->gameObject(), at, error)) << error;
  engine::Input::FeedPointerDown(at);
  engine::Input::FeedPointerMove({at.x, at.y - 400});
  Frames(1);
  const float pulled = list()->ScrollOffset();
  EXPECT_LT(pulled, 0);
  // The finger moves in screen pixels and the offset is in canvas units. A map that followed the
  // finger rigidly would stand at -400 / scale, for example -800 at a scale of 0.5; the pull must
  // stay between that and 0.
  const float scale = list()->gameObject()->GetComponentInParent<engine::ui::Canvas>()->scaleFactor();
  EXPECT_GT(pulled, -400 / scale);
  engine::Input::FeedPointerUp({at.x, at.y - 400});
  EXPECT_TRUE(RunUntil(Still, 3));
  EXPECT_NEAR(list()->ScrollOffset(), 0, 0.5f);

  // Past the end alike.
  list()->SetScrollOffset(MaxOffset() + 300);
  EXPECT_TRUE(RunUntil(Still, 3));
  EXPECT_NEAR(list()->ScrollOffset(), MaxOffset(), 0.5f);
}

TEST_F(LevelMapTest, MouseWheelScrollsTheMap) {
  OpenMenu(1000, 1);
  std::string error;
  Vector2 at;
  ASSERT_TRUE(engine::EventSystem::CentreOf(list()->gameObject(), at, error)) << error;
  // Three notches down should move the map three times scrollSensitivity, and 5 percent of that
  // distance is allowed either way.
  engine::Input::FeedScroll(at, {0, -3});  // towards the player: down the list
  EXPECT_TRUE(RunUntil(Still, 5));
  const float down = list()->ScrollOffset();
  EXPECT_NEAR(down, 3 * scroller()->scrollSensitivity, 0.05f * 3 * scroller()->scrollSensitivity);
  // Ten notches back are seven more than the map came down, so the surplus must end at the start.
  engine::Input::FeedScroll(at, {0, 10});  // back past the start: stops there
  EXPECT_TRUE(RunUntil(Still, 5));
  EXPECT_NEAR(list()->ScrollOffset(), 0, 0.5f);
}

class UnlockTest : public LevelMapTest {
 protected:
  void Buy(int taps) {
    // The taps follow each other without a frame between them, so a second one arrives before the
    // window has had time to close. The 60 frames afterwards let the closing finish.
    for (int i = 0; i < taps; ++i) UnlockLevel::instance->TapButton();
    Frames(60);
  }
};

TEST_F(UnlockTest, ExactlyThePriceOpensTheNextLevelAndRefreshesTheRows) {
  OpenMenu(100, 12, UnlockLevel::kPrice);
  // Calls the button's operation directly; the test that taps level 13 through the event system
  // covers the way there.
  ButtonOf(13)->Level();  // the green lock opens the offer
  Frames(40);
  // The window's scale tells its state: 1 when fully open, 0 when closed. The 40 frames before
  // this let it grow.
  ASSERT_EQ(UnlockLevel::instance->window->transform()->localScale().x, 1.f);
  const float offset = list()->ScrollOffset();
  Buy(1);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), 13);
  // The frontier exists twice, in the store and in SelectLevel's static copy, and a purchase has
  // to move both or the rows would be drawn for the old one.
  EXPECT_EQ(SelectLevel::levelUnlock, 13);
  EXPECT_EQ(UnlockLevel::instance->window->transform()->localScale().x, 0.f);
  EXPECT_FLOAT_EQ(list()->ScrollOffset(), offset) << "the content is back where it was";
  // The rows were placed again with the new frontier.
  EXPECT_TRUE(ButtonOf(13)->effect->activeSelf());
  EXPECT_FALSE(ButtonOf(13)->imgLock->gameObject()->activeSelf());
  EXPECT_FALSE(ButtonOf(12)->effect->activeSelf());
  // The offer moves on with the frontier: 14 now has the green lock that 13 had.
  EXPECT_EQ(ButtonOf(14)->imgLock->color.ToColor32(), SelectLevel::kNextLockTint);
  EXPECT_TRUE(ButtonOf(14)->button->enabled());
  EXPECT_TRUE(scroller()->enabled()) << "the finger drags the map again";
  // Both changes are on disk.
  engine::PrefsDatabase::Close();
  // With the database closed, these reads have to open it again, so a value that was never written
  // would show here.
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), 13);
}

TEST_F(UnlockTest, ADoubleTapPaysOnce) {
  // Enough for three purchases, so a second charge would not be stopped by an empty balance and
  // would show as one price left instead of two.
  OpenMenu(100, 12, 3 * UnlockLevel::kPrice);
  UnlockLevel::instance->OpenWindow();
  Frames(40);
  Buy(2);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 2 * UnlockLevel::kPrice);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), 13);
  // Called directly, so the operation itself has to refuse while its window is closed.
  UnlockLevel::instance->TapButton();  // on the closed window
  Frames(30);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), 13);
  // Opened again, it sells the next one.
  UnlockLevel::instance->OpenWindow();
  Frames(40);
  Buy(1);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), UnlockLevel::kPrice);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), 14);
}

TEST_F(UnlockTest, BelowThePriceOrOfflineNothingChanges) {
  struct Case {
    const char* what;
    int diamonds;
    int network;
    const char* opens;
  } cases[] = {{"one short", UnlockLevel::kPrice - 1, 1, window_names::kNoDiamonds},
               {"none", 0, 1, window_names::kNoDiamonds},
               {"offline", 500, 0, window_names::kNoInternet}};
  // Each case writes the stores again and loads a new menu, so no balance or open window passes
  // from one to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Application::ForceReachability(c.network);
    OpenMenu(100, 12, c.diamonds);
    UnlockLevel::instance->OpenWindow();
    Frames(40);
    Buy(1);
    EXPECT_TRUE(PopupWindows::IsOpen(c.opens));
    EXPECT_TRUE(PopupWindows::IsOpen(window_names::kUnlockLevel)) << "the offer stays beneath";
    EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), c.diamonds);
    EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), 12);
    // The static copy must stay as well, not just the stored frontier, since the rows are drawn
    // from it.
    EXPECT_EQ(SelectLevel::levelUnlock, 12);
    EXPECT_EQ(ButtonOf(13)->imgLock->color.ToColor32(), SelectLevel::kNextLockTint);
  }
}

TEST_F(LevelMapTest, AboveTheShippedLevelsEverythingIsOpen) {
  // With the frontier at 57 and 20 levels there is no frontier button and no next level to sell.
  // The wanted offset, 57 / 5 - 1 = 10 rows, lies beyond the four rows that exist, so OpenMenu's
  // wait for the map to settle matters here. The loop also needs the four rows to be placed at the
  // same time.
  OpenMenu(20, 57);
  for (int level = 1; level <= 20; ++level) {
    SelectLevel* s = ButtonOf(level);
    ASSERT_NE(s, nullptr) << level;
    EXPECT_FALSE(s->imgLock->gameObject()->activeSelf()) << level;
    EXPECT_FALSE(s->effect->activeSelf()) << level;
    EXPECT_EQ(s->imgLock->color.ToColor32(), SelectLevel::kLockTint) << level;
  }
}

TEST_F(LevelMapTest, TappingAnOpenLevelLoadsItAndTheNextLockedOneOffersTheUnlock) {
  OpenMenu(30, 12);
  std::string error;
  ASSERT_TRUE(engine::EventSystem::Tap(ButtonOf(13)->button->gameObject(), error)) << error;
  Frames(40);
  EXPECT_EQ(UnlockLevel::instance->window->transform()->localScale().x, 1.f);
  // Closed first, so that the refusal below is due to level 14's own lock and not to a window over
  // the map.
  UnlockLevel::instance->CloseWindow();
  Frames(40);
  std::string refused;
  // A separate string takes the expected refusal, so error holds only messages of taps that should
  // succeed.
  EXPECT_FALSE(engine::EventSystem::Tap(ButtonOf(14)->button->gameObject(), refused));
  // Level 7 can be tapped without scrolling: a frontier of 12 opens the map at row 1, which holds
  // 6 to 10.
  ASSERT_TRUE(engine::EventSystem::Tap(ButtonOf(7)->button->gameObject(), error)) << error;
  EXPECT_TRUE(
      RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex() == SceneIndex::kLevel; }, 5));
  EXPECT_EQ(GameControll::levelPlaying, 7);
}

}  // namespace

namespace {

TEST_F(LevelMapTest, ABrokenLevelTappedOnTheMapLeadsBackToTheMapWithProgressKept) {
  OpenMenu(30, 12);
  // Spoilt after the map is open, so the button is already there and the failure comes when the
  // level is loaded.
  WriteLevel(7, "not a level");
  PlayerPrefs::SetInt(DataString::LevelKey(7), 2);
  PlayerPrefs::Save();
  std::string error;
  ASSERT_TRUE(engine::EventSystem::Tap(ButtonOf(7)->button->gameObject(), error)) << error;
  // The level scene must really become active first; otherwise the wait for the menu below would
  // be met at once by the menu the test is still in.
  ASSERT_TRUE(
      RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex() == SceneIndex::kLevel; }, 5));
  EXPECT_TRUE(
      RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex() == SceneIndex::kMenu; }, 5));
  bool logged = false;
  for (const std::string& line : engine::Log::Lines())
    logged |= line.find("Level 7 cannot be played") != std::string::npos;
  EXPECT_TRUE(logged);
  // Neither the frontier nor the stars of the broken level may change, and no level may stay
  // marked as being played.
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), 12);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::LevelKey(7)), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::playing), 0);
  Frames(2);
  ASSERT_NE(ButtonOf(7), nullptr) << "the map is back";
}

}  // namespace
