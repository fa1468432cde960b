// Every button, slider and trigger a scene binds by name reaches a real operation.
#include <gtest/gtest.h>

#include <string>

#include "common/SceneIndex.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/LevelSceneFixture.h"

namespace {

class SceneBindingTest : public LevelSceneTest {};

TEST_F(SceneBindingTest, EveryNameASceneBindsResolves) {
  WriteLevel(1, Level(
                    9, [](int cell) { return cell == 4 ? 1 : 0; }, [](int) { return 1; }));
  WriteStartBalls("3\n");
  for (int scene : {SceneIndex::kStart, SceneIndex::kLevel, SceneIndex::kMenu}) {
    SCOPED_TRACE(scene);
    engine::Log::Clear();
    GameControll::levelPlaying = 1;
    engine::SceneManager::LoadScene(scene);
    Frames(3);  // windows and panels that bind as they wake
    for (const std::string& line : engine::Log::Lines())
      EXPECT_EQ(line.find("UI: cannot bind"), std::string::npos) << line;
  }
  EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 3) << "a new scene belongs in the list above";
}

}  // namespace
