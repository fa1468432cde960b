// What a hit, a break and a blast add for the eye and the ear on top of the pieces' own effects,
// and that play never reads any of it: transforms, colliders, font sizes and the view stay as
// play leaves them.
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "common/GameSounds.h"
#include "common/Palette.h"
#include "pause/SettingPause.h"
#include "pieces/BallControll.h"
#include "pieces/BreakChain.h"
#include "pieces/HitPop.h"
#include "pieces/ScreenShake.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using engine::GameObject;

namespace {

class ImpactEffectsTest : public BlockTest {
 protected:
  engine::Camera* camera = nullptr;
  BreakChain* chain = nullptr;

  void SetUp() override {
    BlockTest::SetUp();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, -0.3f, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 8.89f;
    cam->AddComponent<ScreenShake>()->camera = camera;
    GameObject* c = GameObject::Create("BreakChain");
    c->SetActive(false);
    chain = c->AddComponent<BreakChain>();
    chain->source = c->AddComponent<engine::AudioSource>();
    c->SetActive(true);
  }
  void TearDown() override {
    SettingPause::sound = true;
    BlockTest::TearDown();
  }
  static std::vector<std::string> ChainNotes() {
    std::vector<std::string> out;
    for (const std::string& n : engine::Audio::PlayedNames())
      if (n.rfind("chain", 0) == 0) out.push_back(n);
    return out;
  }
};

TEST_F(ImpactEffectsTest, AHitPunchesThePictureAndLightsTheNumberWhilePlayReadsNothingNew) {
  Item* item = Place(1, 0, 5, {0, 0});
  HitPop* pop = item->pop;
  ASSERT_NE(pop, nullptr);
  const engine::Vector3 scale = item->transform()->localScale();
  const engine::Color rest = item->text->color;
  Hit(item);
  EXPECT_EQ(item->text->fontSize, Item::kHitFontSize);  // the block's own shrink, as before
  float biggest = 1;
  bool lit = false;
  for (int f = 0; f < 6; ++f) {
    Frames(1);
    biggest = std::max(biggest, item->sprite->drawScale);
    EXPECT_EQ(item->text->drawScale, item->sprite->drawScale);
    lit = lit || item->text->color.b < rest.b - 0.1f;  // warm light on a white number
    EXPECT_EQ(item->transform()->localScale(), scale);
  }
  EXPECT_GT(biggest, 1.05f);
  EXPECT_LE(biggest, 1 + HitPop::kPunch + 1e-4f);
  EXPECT_TRUE(lit);
  Frames(20);
  EXPECT_FALSE(pop->punching());
  EXPECT_EQ(item->sprite->drawScale, 1.f);
  EXPECT_EQ(item->text->color, rest);
  EXPECT_GT(item->text->fontSize, Item::kHitFontSize);  // the grow-back runs on its own clock

  // A block that breaks, or goes back to its pool in the middle of a punch, returns at rest.
  Hit(item);
  Frames(2);
  ASSERT_TRUE(pop->punching());
  item->gameObject()->SetActive(false);
  EXPECT_EQ(item->sprite->drawScale, 1.f);
  EXPECT_EQ(item->text->drawScale, 1.f);
  EXPECT_EQ(item->text->color, rest);
}

TEST_F(ImpactEffectsTest, TheBreaksOfOneVolleyRiseStepByStepUntilTheTurnEnds) {
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i) {
    Hit(Place(1, i, 1, {static_cast<float>(i % 9) - 4, static_cast<float>(i / 9)}));
    Frames(4);  // past the gap between two notes
    expected.emplace_back(
        GameSounds::kChain[std::min<size_t>(static_cast<size_t>(i), GameSounds::kChain.size() - 1)]);
  }
  EXPECT_EQ(ChainNotes(), expected);  // the top step repeats
  EXPECT_EQ(chain->breaks(), 12);

  // A blast's breaks count too; many in one frame sound once, at the height reached.
  BallControll::eventEndTurn.Invoke();
  EXPECT_EQ(chain->breaks(), 0);
  engine::Audio::ClearPlayed();
  for (int i = 20; i < 24; ++i) Call(Place(1, i, 3, {0, 2}), "Bom");
  EXPECT_EQ(chain->breaks(), 4);
  EXPECT_EQ(ChainNotes(), std::vector<std::string>{"chain1"});
  Frames(4);
  Hit(Place(1, 30, 1, {0, 3}));
  EXPECT_EQ(ChainNotes(), (std::vector<std::string>{"chain1", "chain5"}));

  // The sound switch silences it; the count goes on.
  SettingPause::sound = false;
  engine::Audio::ClearPlayed();
  Frames(4);
  Hit(Place(1, 31, 1, {1, 3}));
  EXPECT_TRUE(ChainNotes().empty());
  EXPECT_EQ(chain->breaks(), 6);
}

TEST_F(ImpactEffectsTest, BombsAndLasersShakeOnlyThePictureBrieflyAndTheSameWayEveryTime) {
  const engine::Vector3 at = camera->transform()->position();
  const engine::Vector3 touch = camera->ScreenToWorldPoint({100, 200, 0});
  auto run = [&] {
    std::vector<engine::Vector2> path;
    Hit(Place(7, 0, 1, {0, 0}));  // a horizontal bomb breaks
    for (int f = 0; f < 20; ++f) {
      Frames(1);
      path.push_back(camera->drawOffset);
      EXPECT_EQ(camera->transform()->position(), at);
      EXPECT_EQ(camera->ScreenToWorldPoint({100, 200, 0}), touch);  // aiming never sees it
    }
    return path;
  };
  const std::vector<engine::Vector2> first = run();
  float most = 0;
  for (engine::Vector2 v : first) most = std::max(most, v.magnitude());
  EXPECT_GT(most, 0.02f);
  EXPECT_LE(most, ScreenShake::kBomb * 1.5f);  // small: a few pixels
  EXPECT_EQ(first.back(), engine::Vector2{});  // and short: over before a third of a second
  EXPECT_EQ(run(), first);

  // A laser's kick is lighter and does not cut a stronger shake short.
  ScreenShake::Kick(ScreenShake::kBomb);
  Frames(1);
  ScreenShake::Kick(ScreenShake::kLaser);
  EXPECT_EQ(ScreenShake::instance->amplitude(), ScreenShake::kBomb);
}

}  // namespace
