/*
 * Checks a panel that slides from its start to a target 500 units to the left and back, and how it
 * hides its parent once home. The fixture builds the slide inactive under that parent, so each
 * test starts the motion by activating it and then counts frames at 60 a second.
 */
#include <gtest/gtest.h>

#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "screen/PanelSettingMove.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class PanelSettingMoveTest : public EngineTest {
 protected:
  GameObject* settings = nullptr;
  PanelSettingMove* move = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    settings = GameObject::Create("PanelSetting");
    GameObject* slide = GameObject::Create("Slide", settings->transform());
    slide->transform()->SetPosition({700, 300, 0});
    // Inactive before the component is added, so a test activates it with its position and
    // panelSetting already in place.
    slide->SetActive(false);
    move = slide->AddComponent<PanelSettingMove>();
    move->panelSetting = settings;
  }
  Vector3 Pos() const { return move->transform()->position(); }
};

TEST_F(PanelSettingMoveTest, SlidesOutAtItsSpeedThenBackAndHidesTheSettings) {
  move->gameObject()->SetActive(true);
  EXPECT_EQ(move->posStart, Vector3(700, 300, 0));
  EXPECT_EQ(move->target, Vector3(200, 300, 0));
  Frames(1);
  EXPECT_NEAR(Pos().x, 700 - 800.f / 60.f, 1e-3f);
  Frames(40);  // 500 units at 800 a second: 38 frames
  EXPECT_EQ(Pos(), move->target);

  move->Move();
  int frames = 0;
  // The cap of 100 ends the loop if the panel never returns. After 37 steps of 13.33 units about
  // 6.7 remain, so the last step must stop exactly on posStart.
  while (Pos() != move->posStart && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 38);
  EXPECT_TRUE(settings->activeSelf()) << "hidden only on the frame after it arrives";
  Frames(1);
  EXPECT_FALSE(settings->activeSelf());

  // Shown again, it starts over from where it stands.
  settings->SetActive(true);
  EXPECT_EQ(move->posStart, Vector3(700, 300, 0));
  Frames(1);
  EXPECT_LT(Pos().x, 700.f);
}

TEST_F(PanelSettingMoveTest, MovesOnGameTime) {
  engine::Time::timeScale = 0;
  move->gameObject()->SetActive(true);
  Frames(30);
  EXPECT_EQ(Pos(), Vector3(700, 300, 0));
  engine::Time::timeScale = 1;
  Frames(1);
  EXPECT_LT(Pos().x, 700.f);
}

}  // namespace
