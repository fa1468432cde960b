#include <climits>
#include <cmath>
#include <string>

#include "common/DataString.h"
#include "common/SceneIndex.h"
#include "level/CellKind.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/BallControll.h"
#include "pieces/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/RemoteSettings.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "support/LevelSceneFixture.h"

using engine::Vector2;

namespace {
int AllSquares(int) { return 1; }
int Ones(int) { return 1; }
int Nines(int) { return 9; }

// Active pooled pieces of a pool.
std::vector<engine::GameObject*> Active(const char* pool) {
  std::vector<engine::GameObject*> out;
  engine::Transform* p = ObjectPoolerManager::Instance->transform()->Find(pool);
  for (engine::Transform* c : p->children())
    if (c->gameObject()->activeInHierarchy()) out.push_back(c->gameObject());
  return out;
}

class GameControllTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    WriteStartBalls("3\n5\n30\n20\n8\n1");
  }
  // The end of a turn as the balls report it, then the board's advance.
  static void FinishTurn(GameControll* g) {
    g->endTurn = false;  // a volley was out
    g->EndTurn();
    RunUntil([g] { return g->endTurn; }, 5);
  }
  // A volley along `dir` from the launch point, aimed by finger.
  static void Shoot(GameControll* g, Vector2 dir) {
    Vector2 w = g->posBallFirst + dir.normalized() * (0.8f / std::max(0.05f, dir.normalized().y));
    g->PointerDown(w);
    g->PointerUp();
  }
};

TEST_F(GameControllTest, OpeningBoardAndRowEntryByLevelLength) {
  struct Case {
    int cells;
    int loadedAtStart;
    int loadedAfterAdvance;
  } cases[] = {{63, 63, 63}, {81, 81, 81}, {90, 81, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cells);
    WriteLevel(1, Level(c.cells, AllSquares, Nines));
    GameControll* g = StartLevel(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->loaded, c.loadedAtStart);
    EXPECT_EQ(static_cast<int>(Active("squarePooler").size()), c.loadedAtStart);
    FinishTurn(g);
    EXPECT_EQ(g->slMoveNext, 1);
    EXPECT_EQ(g->loaded, c.loadedAfterAdvance);
    EXPECT_NEAR(g->ObjectPooling->position().y, -0.99f, 1e-4f);
    if (c.cells == 90) {
      // Cells 81 to 89 enter the top row, cell 81 at the right.
      for (engine::GameObject* piece : Active("squarePooler")) {
        Item* item = piece->GetComponent<Item>();
        if (item->stt != 81) continue;
        EXPECT_NEAR(piece->transform()->position().x, 4.f, 1e-4f);
        EXPECT_NEAR(piece->transform()->position().y, g->posSpawnItem[72].y, 1e-4f);  // grid points stay put
      }
    }
    engine::Engine::ResetRun();
    engine::PrefsDatabase::Close();
    std::filesystem::remove_all(dir / "data");
    scenes::RegisterScenes();
  }
}

TEST_F(GameControllTest, DoubledSquareShowsTwiceItsValue) {
  WriteLevel(1, Level(
                    9, [](int cell) { return cell == 0 ? 2 : 0; }, [](int) { return 5; }));
  StartLevel(1);
  auto squares = Active("squarePooler");
  ASSERT_EQ(squares.size(), 1u);
  EXPECT_EQ(squares[0]->GetComponent<Item>()->value, 10);
}

TEST_F(GameControllTest, WinCheckSeesRowsStillToEnter) {
  // Only the last row holds blocks: the empty board advances, twice, until it is in the box.
  WriteLevel(1, Level(
                    99, [](int cell) { return cell >= 90 ? 1 : 0; }, Ones));
  GameControll* g = StartLevel(1);
  EXPECT_TRUE(g->BoardHoldsBlocks());
  FinishTurn(g);
  RunUntil([g] { return g->slMoveNext >= 2; }, 3);
  Frames(60);  // and no further: the row is in the box
  EXPECT_EQ(g->slMoveNext, 2);
  EXPECT_EQ(g->loaded, 99);
  EXPECT_EQ(Active("squarePooler").size(), 9u);
  ASSERT_NE(g->panelEndgame, nullptr);
  EXPECT_FALSE(g->panelEndgame->activeSelf());
}

TEST_F(GameControllTest, LastBlockGoneWinsAndUnlocksTheNextLevel) {
  WriteLevel(1, Level(
                    9, [](int cell) { return cell == 4 ? 1 : 0; }, Ones));
  GameControll* g = StartLevel(1);
  for (engine::GameObject* piece : Active("squarePooler")) piece->SetActive(false);
  GameControll::keysDim.assign(GameControll::keysDim.size(), 0);
  FinishTurn(g);
  ASSERT_NE(g->panelEndgame, nullptr);
  RunUntil([g] { return g->panelEndgame->activeSelf(); }, 2);
  EXPECT_TRUE(g->panelEndgame->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DataString::levelUnlock), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DataString::playing), 0);
}

TEST_F(GameControllTest, VolleyLandsAndTheFirstBallFixesTheLaunchPoint) {
  WriteLevel(2, Level(
                    18, [](int cell) { return cell >= 9 && cell % 2 ? 1 : 0; }, Nines));
  GameControll* g = StartLevel(2);
  ASSERT_EQ(GameControll::totalBall, 5);
  Shoot(g, {0.4f, 1});
  EXPECT_FALSE(g->endTurn);
  ASSERT_TRUE(RunUntil([g] { return g->ballEnd; }, 20));
  EXPECT_EQ(BallControll::ballEnd, 5);
  EXPECT_EQ(BallControll::ballEndShow, 5);
  EXPECT_EQ(g->ballShooted, 5);
  EXPECT_FLOAT_EQ(g->posBallFirst.y, -5.47f);  // size M's rest height
  EXPECT_EQ(BallControll::posEnd, g->posBallFirst);
  EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("ball").empty());
  EXPECT_FLOAT_EQ(BallControll::duplicate, 1.f);
}

TEST_F(GameControllTest, TheBallPoolHoldsTheVolleyBeforeItStartsAndGrowsWithPickUpsAtTheTurnsEnd) {
  WriteLevel(3, Level(
                    18, [](int cell) { return cell >= 9 ? 1 : 0; }, Nines));
  GameControll* g = StartLevel(3);
  ASSERT_EQ(GameControll::totalBall, 30);
  const auto& copies = ObjectPoolerManager::Instance->ballPooler->PooledObjects;
  EXPECT_GE(copies.size(), 30u);
  const size_t before = copies.size();
  Shoot(g, {0.3f, 1});
  ASSERT_TRUE(RunUntil([g] { return !g->shotBall; }, 10));
  EXPECT_EQ(copies.size(), before);  // the whole volley flew on copies made at the start
  // Balls picked up in a volley fly in the next one: the turn's end makes their copies.
  GameControll::totalBall += 12;
  FinishTurn(g);
  EXPECT_GE(copies.size(), 42u);
}

TEST_F(GameControllTest, RecallBringsEveryBallHomeAndEndsTheTurn) {
  WriteLevel(3, Level(
                    18, [](int cell) { return cell >= 9 ? 1 : 0; }, Nines));
  GameControll* g = StartLevel(3);
  const Vector2 before = BallControll::posEnd;
  Shoot(g, {1, 0.06f});
  Frames(40);  // some balls out, none landed
  ASSERT_EQ(BallControll::ballEnd, 0);
  g->ButtonBallComeBack();
  ASSERT_TRUE(RunUntil([g] { return g->ballEnd; }, 10));
  EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("ball").empty());
  // Nobody had landed, so the recall counted one ball home at once: the turn ended when all
  // but one had glided in, and the last one still adds itself.
  EXPECT_EQ(BallControll::ballEnd, g->ballShooted + 1);
  EXPECT_EQ(BallControll::ballEndShow, GameControll::totalBall + 1);
  // The launch point stays where the level start put the landing point.
  EXPECT_EQ(g->posBallFirst, before);
}

TEST_F(GameControllTest, SpeedUpStepsFollowTheBallsInFlight) {
  struct Case {
    int level, balls;
    float duplicate;
  } cases[] = {{3, 30, 1.f}, {4, 20, 1.25f}, {5, 8, 2.f}, {6, 1, 4.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balls);
    WriteLevel(c.level, Level(
                            9, [](int cell) { return cell == 40 ? 1 : 0; }, Ones));
    GameControll* g = StartLevel(c.level);
    ASSERT_EQ(GameControll::totalBall, c.balls);
    Shoot(g, {1, 0.05f});  // a shallow shot keeps the balls in the air for seconds
    float launchSpeed = 0;
    RunUntil(
        [&] {
          auto balls = engine::GameObject::FindGameObjectsWithTag("ball");
          if (!balls.empty() && launchSpeed == 0)
            launchSpeed = balls[0]->GetComponent<engine::Rigidbody2D>()->velocity().magnitude();
          return engine::Time::time > 3.6f;
        },
        5);
    EXPECT_FLOAT_EQ(BallControll::duplicate, c.duplicate);
    if (c.balls == 1) {
      // Doubled three times while in flight: eight times its launch speed.
      auto balls = engine::GameObject::FindGameObjectsWithTag("ball");
      ASSERT_EQ(balls.size(), 1u);
      EXPECT_NEAR(balls[0]->GetComponent<engine::Rigidbody2D>()->velocity().magnitude(), 8 * launchSpeed,
                  0.05f * launchSpeed);
    }
    engine::Engine::ResetRun();
    engine::PrefsDatabase::Close();
    std::filesystem::remove_all(dir / "data");
    scenes::RegisterScenes();
  }
}

TEST_F(GameControllTest, SliderDirectionsAndAimLimit) {
  WriteLevel(1, Level(
                    9, [](int cell) { return cell == 4 ? 1 : 0; }, Ones));
  GameControll* g = StartLevel(1);
  struct Case {
    float v;
    Vector2 dir;
  } cases[] = {{0.f, {-1, 0.1f}}, {0.5f, {0, 1}}, {1.f, {1, 0.1f}}, {0.25f, {-0.5f, 0.775f}}};
  for (const Case& c : cases) {
    g->slider->SetValueWithoutNotify(c.v);
    Vector2 d = g->SliderDirection();
    EXPECT_NEAR(d.x, c.dir.x, 1e-5f) << c.v;
    EXPECT_NEAR(d.y, c.dir.y, 1e-5f) << c.v;
  }
  // A touch at or below the limit starts no aim and fires nothing, but resets the score step.
  g->baseScore = 50;
  g->PointerDown({0, -4.8f});
  EXPECT_FALSE(g->down);
  EXPECT_EQ(g->baseScore, 10);
  g->PointerUp();
  EXPECT_TRUE(g->endTurn);
  // Leaving the play area drops the aim: the lift fires nothing.
  g->PointerDown({0, 0});
  g->PointerExit();
  g->PointerUp();
  EXPECT_TRUE(g->endTurn);
}

TEST_F(GameControllTest, AddBallsBonusLastsOneVolleyAndARestartClearsIt) {
  WriteLevel(1, Level(
                    18, [](int cell) { return cell >= 9 ? 1 : 0; }, Nines));
  GameControll* g = StartLevel(1);
  GameControll::totalBall += 50;
  g->hasToResetBallCount = true;
  FinishTurn(g);
  EXPECT_EQ(GameControll::totalBall, 3);
  // Bought, then the level restarted before the turn ended: the new level keeps its count.
  GameControll::totalBall += 50;
  g->hasToResetBallCount = true;
  ObjectPoolerManager::Instance->OffAllObject();
  g->ObjectPooling->SetPosition({0, 0, 0});
  GameControll::totalBall = 3;
  g->StartPlay();
  FinishTurn(g);
  EXPECT_EQ(GameControll::totalBall, 3);
}

TEST_F(GameControllTest, StartBallsAreReadOncePerSceneLoad) {
  WriteLevel(1, Level(
                    9, [](int cell) { return cell == 4 ? 1 : 0; }, Ones));
  StartLevel(1);
  engine::SceneManager::LoadScene(SceneIndex::kLevel);
  Frames(2);
  EXPECT_EQ(GameControll::startBalls, (std::vector<int>{3, 5, 30, 20, 8, 1}));
}

TEST_F(GameControllTest, ScoreRisesWithinAVolleyAndStarsFollowTheMaximum) {
  WriteLevel(1, Level(
                    9, [](int cell) { return cell == 4 ? 1 : 0; }, Ones));
  GameControll* g = StartLevel(1);
  struct MaxCase {
    int level, bricks, max, second;
  } maxes[] = {{1, 0, 30, 21},    {2, 0, 60, 42},    {3, 0, 270, 189},  {4, 0, 550, 385},
               {5, 0, 780, 546},  {6, 0, 30, 21},    {6, 1, 60, 42},    {6, 3, 100, 70},
               {6, 10, 280, 196}, {6, 11, 360, 252}, {6, 20, 780, 546}, {7, 100, 13780, 9646}};
  for (const MaxCase& m : maxes) {
    GameControll::levelPlaying = m.level;
    g->totalBricks = m.bricks;
    g->CalculateMaxScore();
    EXPECT_EQ(g->maxScore, m.max) << m.level << "/" << m.bricks;
    EXPECT_EQ(static_cast<int>(static_cast<float>(g->maxScore) * 0.7f), m.second);
  }
  // Level 1: one block one star; a second in the same volley all three.
  GameControll::levelPlaying = 1;
  g->CalculateMaxScore();
  g->score = 0;
  g->star = 0;
  g->baseScore = 10;
  g->SetStar();
  EXPECT_EQ(g->star, 0);
  g->CalculateScore();
  EXPECT_EQ(g->score, 10);
  EXPECT_EQ(g->star, 1);
  g->CalculateScore();
  EXPECT_EQ(g->score, 30);
  EXPECT_EQ(g->star, 3);
  // k blocks in one volley score 5k(k + 1).
  g->score = 0;
  g->baseScore = 10;
  for (int k = 0; k < 7; ++k) g->CalculateScore();
  EXPECT_EQ(g->score, 5 * 7 * 8);
}

TEST(BallAxisRuleTest, EveryFifthContactBreaksAnAxis) {
  struct Case {
    Vector2 in, out;
  } cases[] = {
      {{0, 12}, {-1, 12}},  // vx = 0: the later case wins
      {{0.3f, 12}, {1, 12}},     {{-0.3f, 12}, {-1, 12}}, {{5, 0.2f}, {5, 1}}, {{5, -0.2f}, {5, -1}},
      {{0.3f, 0.2f}, {0.3f, 1}}, {{0.3f, -7}, {1, -7}},   {{3, 4}, {3, 4}},    {{-0.5f, 0}, {-0.5f, -1}},
  };
  for (const Case& c : cases) {
    Vector2 got = BallControll::AxisRule(c.in);
    EXPECT_FLOAT_EQ(got.x, c.out.x) << c.in.x << "," << c.in.y;
    EXPECT_FLOAT_EQ(got.y, c.out.y) << c.in.x << "," << c.in.y;
  }
}
// The level scene loaded while it is loaded (a driver's load_scene): the pooled pieces of the
// first load must not stay on the board beside the second load's.
TEST_F(GameControllTest, ReloadingTheLevelSceneStartsFromEmptyPools) {
  WriteLevel(1, Level(
                    18, [](int cell) { return cell % 2; }, Nines));
  GameControll* g = StartLevel(1);
  ASSERT_NE(g, nullptr);
  const size_t blocks = Active("squarePooler").size();
  ASSERT_EQ(blocks, 9u);
  g->ObjectPooling->SetPosition({0, -0.99f, 0});  // as after an advance
  g = StartLevel(1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Active("squarePooler").size(), blocks);
  EXPECT_EQ(Vector2(g->ObjectPooling->position()), Vector2(0, 0));
}
// The remote bonus is the operator's to set: whatever it is, the level starts with at least one
// ball (a shot that never ends otherwise) and no more than a level holds.
TEST_F(GameControllTest, RemoteBallBonusLeavesAPlayableBallCount) {
  WriteLevel(1, Level(63, AllSquares, Ones));
  const struct {
    long long bonus;
    int balls;
  } cases[] = {{2, 5}, {0, 3}, {-3, 1}, {-10, 1}, {INT_MIN, 1}, {INT_MAX, GameControll::kMaxBalls}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bonus);
    engine::PlayerPrefs::DeleteAll();  // a fresh start, not a resume of the last case
    ASSERT_TRUE(engine::RemoteSettings::Apply(R"({"ball_bonus":)" + std::to_string(c.bonus) + "}"));
    GameControll* g = StartLevel(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(GameControll::totalBall, c.balls);
  }
}

}  // namespace
