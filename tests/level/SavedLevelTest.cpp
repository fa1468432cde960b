// The level in progress across a quit and a relaunch: what the player left is what comes back.
#include <algorithm>
#include <cmath>
#include <compare>
#include <string>
#include <vector>

#include "common/DataString.h"
#include "level/CellKind.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/CheckGameEndFail.h"
#include "pieces/ControlContinue.h"
#include "pieces/Item.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/store/ObscuredPrefs.h"
#include "scenes/LevelLayout.h"
#include "support/LevelSceneFixture.h"

using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::PrefsDatabase;
using engine::Vector2;

namespace {

// A piece on the board as the player sees it: which pool, where (column, and row counted from
// the bottom row's place), and its number.
struct Piece {
  std::string pool;
  int column = 0, row = 0, value = 0;
  auto operator<=>(const Piece&) const = default;
};

std::vector<Piece> Board() {
  std::vector<Piece> out;
  for (engine::Transform* pool : ObjectPoolerManager::Instance->transform()->children()) {
    const std::string& name = pool->gameObject()->name();
    bool piecePool = false;
    for (int kind = 1; kind <= 24; ++kind)
      piecePool |= CellKind::PoolName(kind) && name == CellKind::PoolName(kind);
    if (!piecePool) continue;
    for (engine::Transform* copy : pool->children()) {
      engine::GameObject* g = copy->gameObject();
      if (!g->activeInHierarchy()) continue;
      const engine::Vector3 p = g->transform()->position();
      const Item* item = g->GetComponent<Item>();
      // Each advance is a row pitch less 0.01, so rounding finds the row after a few dozen.
      out.push_back({name, static_cast<int>(std::lround(layout::kXstart - p.x)),
                     static_cast<int>(std::lround(p.y - layout::kYstart)), item ? item->value : 0});
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string Describe(const std::vector<Piece>& board) {
  std::string s;
  for (const Piece& p : board)
    s += p.pool + "@" + std::to_string(p.column) + "," + std::to_string(p.row) + "=" +
         std::to_string(p.value) + " ";
  return s;
}

class SavedLevelTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    engine::Application::ForceReachability(1);
  }
  void TearDown() override {
    engine::Application::ForceReachability(-1);
    LevelSceneTest::TearDown();
  }

  // The player closes the app and opens it again on the same data folder, then picks the
  // level on the map.
  GameControll* Relaunch(int level) {
    engine::Engine::SendApplicationQuit();
    PlayerPrefs::Save();
    engine::Engine::ResetRun();
    PrefsDatabase::Close();
    scenes::RegisterScenes();
    return StartLevel(level);
  }
  // A volley aimed at `target`, then frames until the turn is over and the board has moved.
  static bool PlayTurn(GameControll* g, Vector2 target) {
    g->PointerDown(target);
    g->PointerUp();
    if (g->endTurn) return false;  // the aim was refused
    const bool over = RunUntil([g] { return g->endTurn || g->panelEndgame->activeSelf(); }, 60);
    Frames(3);  // a block moved onto the fail line is noticed at the next physics step
    return over;
  }
  static Vector2 LowestBlock(GameControll* g, float jitter) {
    Vector2 best{0, 5};
    bool found = false;
    for (engine::Transform* pool : ObjectPoolerManager::Instance->transform()->children())
      for (engine::Transform* copy : pool->children()) {
        engine::GameObject* piece = copy->gameObject();
        if (!piece->activeInHierarchy() || !piece->GetComponent<Item>()) continue;
        const Vector2 p = piece->transform()->position();
        if (!found || p.y < best.y) best = p, found = true;
      }
    best.x = std::clamp(best.x + jitter, -4.2f, 4.2f);
    best.y = std::max(best.y, g->posBallFirst.y + 1.2f);
    return best;
  }
};

// One block low on the board, and one shot that misses it: after the advance it stands one step
// below the bottom row, where the saved cells no longer reach. It must be on the fail line then,
// or the level resumes without it and the next shot wins it for nothing.
TEST_F(SavedLevelTest, ABlockBelowTheBottomRowIsOnTheFailLineNotDroppedFromTheSave) {
  WriteStartBalls("1");
  WriteLevel(
      1, Level(
             27, [](int cell) { return cell == 8 ? 1 : 0; }, [](int cell) { return cell == 8 ? 50 : 0; }));
  GameControll* g = StartLevel(1);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(Board().size(), 1u);
  ASSERT_TRUE(PlayTurn(g, {3.5f, 0.f}));  // up the right side, far from the block at the left
  RunUntil([g] { return g->endTurn; }, 5);
  EXPECT_EQ(g->slMoveNext, 1);
  EXPECT_EQ(PlayerPrefs::GetString(DataString::key), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_TRUE(g->panelContinue->activeSelf()) << "the block one step below row 0 is still in play";
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::playing), 0);

  g = Relaunch(1);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(Board().size(), 1u) << "the level came back without its block";
  EXPECT_EQ(Board()[0].value, 50);
  ASSERT_TRUE(PlayTurn(g, {3.5f, 0.f}));
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), 1) << "a shot that touched nothing won the level";
}

// A played level, left and resumed after every turn, by a quit or a kill in turn: each relaunch
// shows exactly the pieces the board held, with the score, balls and launch point, through row
// entries and a paid continue.
TEST_F(SavedLevelTest, ALevelResumedAfterEveryTurnHoldsExactlyItsPieces) {
  WriteStartBalls("3");
  // Six rows of blocks over three empty ones, with an extra ball and a laser among them: the
  // board fills from row 3 and enters two rows from the top as it goes.
  WriteLevel(1, Level(
                    99,
                    [](int cell) {
                      return cell < 27 ? 0 : cell == 40 ? 21 : cell == 58 ? 18 : 1 + cell % 3;
                    },
                    [](int cell) { return cell < 27 || cell == 40 || cell == 58 ? 0 : 2 + cell % 7; }));
  ObscuredPrefs::SetInt(DataString::diamonds, 500);
  PlayerPrefs::Save();
  GameControll* g = StartLevel(1);
  ASSERT_NE(g, nullptr);
  int turns = 0, continues = 0;
  for (; turns < 40; ++turns) {
    SCOPED_TRACE("turn " + std::to_string(turns));
    if (g->panelEndgame->activeSelf()) break;
    if (g->panelContinue->activeSelf()) {
      // Paid, so the push back writes a snapshot padded below cell 0.
      const int advances = g->slMoveNext;
      g->panelContinue->GetComponent<ControlContinue>()->ButtonContinue2();
      ASSERT_TRUE(RunUntil(
          [g, advances] { return !g->panelContinue->activeSelf() && g->slMoveNext == advances - 3; }, 5));
      ++continues;

    } else {
      ASSERT_TRUE(PlayTurn(g, LowestBlock(g, 0.3f * static_cast<float>(turns % 3 - 1))));
      if (g->panelEndgame->activeSelf()) break;
      if (g->panelContinue->activeSelf()) continue;  // the advance brought a block onto the line
      // Lost: every continue of the level is used, the lost panel is on its way.
      if (PlayerPrefs::GetInt(DataString::playing) == 0) break;
    }
    const std::vector<Piece> before = Board();
    const int score = g->score, balls = GameControll::totalBall;
    const Vector2 launch = g->posBallFirst;
    g = turns % 2 ? KillAndRelaunch(1) : Relaunch(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Board(), before) << "before: " << Describe(before) << "\nafter:  " << Describe(Board());
    EXPECT_EQ(g->score, score);
    EXPECT_EQ(GameControll::totalBall, balls);
    EXPECT_EQ(g->posBallFirst, launch);
    EXPECT_EQ(CheckGameEndFail::checkWatchedVideos, continues)
        << "the relaunch gave a fresh set of continues";
    if (HasFatalFailure() || ::testing::Test::HasFailure()) return;
  }
  EXPECT_GE(turns, 4) << "the level ended before it showed anything";
  EXPECT_GE(continues, 1) << "no continue was needed: the padded snapshot went untested";
}

}  // namespace
