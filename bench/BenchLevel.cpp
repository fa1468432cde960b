/*
 * Builds a throwaway level and data folder, then starts the level scene from it. LevelWorkspace
 * has to run before LoadLevel, because the paths it sets are shared by the whole process and the
 * scene reads its level through them. Callers close the store and delete the returned folder when
 * done.
 */
#include "BenchLevel.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "common/SceneIndex.h"
#include "level/GameControll.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/store/PrefsDatabase.h"
#include "scenes/Scenes.h"

namespace bench {
namespace fs = std::filesystem;

fs::path LevelWorkspace(int value, int balls) {
  fs::path dir = fs::temp_directory_path() / ("bs-bench-" + std::to_string(::getpid()));
  // The process id gives the same name on every call, so a folder left by an earlier report goes
  // first.
  fs::remove_all(dir);
  fs::create_directories(dir / "levels");
  std::string kinds, values;
  for (int i = 0; i < 90; ++i) {
    // No comma before the first item: with value 500 the file reads 1,1,...,1.500,500,...,500, 90
    // entries on each side of the dot.
    kinds += (i ? "," : "") + std::string("1");
    values += (i ? "," : "") + std::to_string(value);
  }
  std::ofstream(dir / "levels" / "mapdata1") << kinds << "." << values;
  std::ofstream(dir / "levels" / "ball_starting") << balls;
  engine::Paths::SetLevelDir((dir / "levels").string());
  engine::Paths::SetDataDir((dir / "data").string());
  engine::PrefsDatabase::Close();
  return dir;
}

GameControll* LoadLevel() {
  engine::Engine::ResetRun();
  scenes::RegisterScenes();
  GameControll::levelPlaying = 1;
  engine::SceneManager::LoadScene(SceneIndex::kLevel);
  engine::Engine::Step(1.f / 60.f);
  return GameControll::instane;
}

}  // namespace bench
