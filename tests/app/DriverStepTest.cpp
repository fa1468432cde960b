// A level started from the menu through the driver, played with steps of many frames: each
// command's frames end as frames do (what they destroy goes at each frame's end), so the level
// controller holds the board that lives and a turn plays out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/StateCommands.h"
#include "common/SceneIndex.h"
#include "level/GameControll.h"
#include "level/ObjectPoolerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "support/LevelSceneFixture.h"

using nlohmann::json;

namespace {

class DriverStepTest : public LevelSceneTest {
 protected:
  DriverStepTest() { shippedLevels = true; }
  void SetUp() override {
    LevelSceneTest::SetUp();
    app::Driver::RegisterBuiltins();
    app::RegisterStateCommands();
    app::Driver::SetFrameStepper([] { engine::Engine::Step(1.f / 60.f); });
  }
  static json Send(const json& command) { return json::parse(app::Driver::HandleLine(command.dump())); }
  static int Scene() { return engine::SceneManager::GetActiveScene().buildIndex(); }
  static void PlayFromMenu(int framesPerStep) {
    ASSERT_TRUE(Send({{"cmd", "tap"}, {"path", "Canvas/BottomBar/ButtonClassic"}})["ok"]);
    for (int i = 0; i < 240 / framesPerStep && Scene() != SceneIndex::kLevel; ++i)
      Send({{"cmd", "step"}, {"frames", framesPerStep}});
    Send({{"cmd", "step"}, {"frames", 60}});
    ASSERT_EQ(Scene(), SceneIndex::kLevel);
  }
  static void LeaveForMenu() {
    Send({{"cmd", "tap"}, {"path", "Canvas/ButtonPause"}});
    Send({{"cmd", "step"}, {"frames", 50}});
    Send({{"cmd", "tap"}, {"path", "Canvas/PanelPause/ResizingSettingsPanel/ButtonMenu"}});
    Send({{"cmd", "step"}, {"frames", 40}});
    Send({{"cmd", "tap"}, {"path", "Canvas/PanelPause/PanelBackToMenu/ButtonYes"}});
    Send({{"cmd", "step"}, {"frames", 120}});
    ASSERT_EQ(Scene(), SceneIndex::kMenu);
  }
};

TEST_F(DriverStepTest, ALevelStartedFromTheMenuPlaysTurnsWithLongSteps) {
  for (int framesPerStep : {1, 7, 60}) {
    SCOPED_TRACE("frames a step: " + std::to_string(framesPerStep));
    Send({{"cmd", "load_scene"}, {"index", SceneIndex::kMenu}});
    Send({{"cmd", "step"}, {"frames", 40}});
    // Twice into the level: the second scene builds a pool manager that gives way to the first.
    PlayFromMenu(framesPerStep);
    ASSERT_FALSE(HasFatalFailure());
    LeaveForMenu();
    ASSERT_FALSE(HasFatalFailure());
    PlayFromMenu(framesPerStep);
    ASSERT_FALSE(HasFatalFailure());

    GameControll* g = GameControll::instane;
    ASSERT_NE(g, nullptr);
    ASSERT_NE(ObjectPoolerManager::Instance, nullptr);
    EXPECT_EQ(g->ObjectPooling, ObjectPoolerManager::Instance->transform());

    // Three turns, each aimed straight up: each ends with the board a row lower.
    for (int turn = 0; turn < 3; ++turn) {
      const float before = ObjectPoolerManager::Instance->transform()->position().y;
      const float x = g->posBallFirst.x;
      const float y = g->posBallFirst.y + 3;
      Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
      Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y}});
      const float row = before - g->vectorUnit.y;
      bool ended = false;
      for (int i = 0; i < 1800 / framesPerStep && !ended; ++i) {
        Send({{"cmd", "step"}, {"frames", framesPerStep}});
        ended = g->endTurn && !g->shotBall &&
                ObjectPoolerManager::Instance->transform()->position().y < row + 1e-3f;
      }
      ASSERT_TRUE(ended) << "turn " << turn;
      EXPECT_NEAR(ObjectPoolerManager::Instance->transform()->position().y, row, 1e-3f) << "turn " << turn;
    }
    engine::Engine::ResetRun();
    scenes::RegisterScenes();
    engine::PlayerPrefs::DeleteAll();
  }
}

}  // namespace
