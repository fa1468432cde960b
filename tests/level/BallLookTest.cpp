// The balls in play take the chosen size and colour: the launch ball, the aim marker, every
// ball of the volley and where they come to rest; a store holding neither plays M and white.
#include <cmath>

#include "common/BallColors.h"
#include "common/BallSizes.h"
#include "common/DataString.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/ObscuredPrefs.h"
#include "support/LevelSceneFixture.h"

using engine::ObscuredPrefs;

namespace {
// Cells 45 to 53 are row 5 of nine, so the 63-cell level holds one full row of kind 1, each with
// value 5.
int Squares(int cell) { return cell >= 45 && cell < 54 ? 1 : 0; }
int Fives(int) { return 5; }

// Matches any part of a line, so a case needs to give only the start of the message it expects.
bool LogHas(const std::string& part) {
  for (const std::string& l : engine::Log::Lines())
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST_F(LevelSceneTest, BallsPlayInTheChosenSizeAndColourOrMAndWhiteForNonsense) {
  struct Case {
    const char* stored;
    engine::Color32 color;
    int size;  // index into BallSizes::kAll that plays
    engine::Color32 plays;
    const char* logged;
  } cases[] = {
      {"XL", BallColors::kAll[3], 4, BallColors::kAll[3], nullptr},
      {"XS", BallColors::kAll[9], 0, BallColors::kAll[9], nullptr},
      {"XXL", {1, 2, 3, 4}, BallSizes::kDefaultIndex, BallColors::kWhite, "Unknown ball size \"XXL\""},
  };
  engine::PlayerPrefs::SetInt(DataString::firstRunSetUp, 1);  // a returning player
  WriteStartBalls("3\n3\n3");
  WriteLevel(1, Level(63, Squares, Fives));
  // All cases run in one engine session: each overwrites the two stored choices and starts level 1
  // again, so a look carried over from the case before would show.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Without this, a warning logged earlier could satisfy the checks below.
    engine::Log::Clear();
    ObscuredPrefs::SetString(DataString::selectedSize, c.stored);
    ObscuredPrefs::SetColor(DataString::usingColor, c.color);
    GameControll* g = StartLevel(1);
    Frames(40);
    const BallSize& size = BallSizes::kAll[static_cast<size_t>(c.size)];
    auto* launch = g->ballImageStart->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(launch->sprite, g->SizeSprite(c.size));
    EXPECT_EQ(launch->color.ToColor32(), c.plays);
    // Only the red channel of the aim marker is compared, unlike the full colour of the launch
    // ball.
    EXPECT_EQ(g->ballDim->GetComponent<engine::SpriteRenderer>()->color.ToColor32().r, c.plays.r);
    // The last case stores a bad size and a bad colour together, so both warnings are expected
    // from that one start.
    if (c.logged) {
      EXPECT_TRUE(LogHas(c.logged));
      EXPECT_TRUE(LogHas("Unknown ball colour"));
    }
    // Aims slightly right of straight up; lifting the finger fires the volley.
    g->PointerDown(g->posBallFirst + engine::Vector2(0.3f, 1));
    g->PointerUp();
    Frames(20);
    int flying = 0;
    for (engine::GameObject* ball : engine::GameObject::FindGameObjectsWithTag("ball")) {
      ++flying;
      EXPECT_EQ(ball->GetComponent<engine::SpriteRenderer>()->color.ToColor32(), c.plays);
      EXPECT_FLOAT_EQ(ball->GetComponent<engine::CircleCollider2D>()->radius(), size.radius);
    }
    // With no ball in flight the loop above would check nothing and still pass.
    EXPECT_GT(flying, 0);
    // The volley must be home and the turn over before the landing height is read and the next
    // case restarts the level.
    ASSERT_TRUE(RunUntil([g] { return g->ballEnd && g->endTurn; }, 60));
    EXPECT_FLOAT_EQ(g->posBallFirst.y, size.restHeight);
  }
}

}  // namespace
