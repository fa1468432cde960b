#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/SceneIndex.h"
#include "level/GameControll.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "scenes/Scenes.h"
#include "support/TestDataDir.h"

// The real level scene on a temporary data folder, with level assets written by the test (or
// the shipped levels, for a suite that sets `shippedLevels` in its constructor).
class LevelSceneTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  bool shippedLevels = false;
  uint32_t seed = 11;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Engine::ResetRun();
    engine::Log::Clear();
    engine::Random::InitState(seed);
    dir = FreshTestDataDir("bs-level-");
    std::filesystem::create_directories(dir / "levels");
    engine::Paths::SetDataDir((dir / "data").string());
    engine::Paths::SetLevelDir(shippedLevels ? std::string(BRICKSHOT_ASSET_DIR "/levels")
                                             : (dir / "levels").string());
    engine::PrefsDatabase::Close();
    scenes::RegisterScenes();
  }
  void TearDown() override {
    engine::Engine::ResetRun();
    engine::PrefsDatabase::Close();
    engine::Paths::SetDataDir("");
    engine::Paths::SetLevelDir("");
    std::filesystem::remove_all(dir);
  }

  void WriteLevel(int n, const std::string& text) {
    std::ofstream(dir / "levels" / ("mapdata" + std::to_string(n))) << text;
  }
  void WriteStartBalls(const std::string& text) { std::ofstream(dir / "levels" / "ball_starting") << text; }
  // A level of `cells` entries: kinds and values from functions of the entry's cell index.
  static std::string Level(int cells, int (*kind)(int), int (*value)(int)) {
    std::string k, v;
    for (int e = 0; e < cells; ++e) {
      int cell = cells - 1 - e;  // the last entry is cell 0
      k += (e ? "," : "") + std::to_string(kind(cell));
      v += (e ? "," : "") + std::to_string(value(cell));
    }
    return k + "." + v;
  }

  GameControll* StartLevel(int level) {
    GameControll::levelPlaying = level;
    engine::SceneManager::LoadScene(SceneIndex::kLevel);
    Frames(2);
    return GameControll::instane;
  }
  // The app is killed (by the system, or a crash) and opened again on the level: nothing more
  // is saved, memory is gone.
  GameControll* KillAndRelaunch(int level) {
    engine::PrefsDatabase::Close();
    engine::Engine::ResetRun();
    engine::PrefsDatabase::Close();  // whatever the teardown wrote never reached the file
    scenes::RegisterScenes();
    return StartLevel(level);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Step(1.f / 60.f);
  }
  // Runs frames until `done` holds or `seconds` of frames have passed.
  template <typename F>
  static bool RunUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      engine::Engine::Step(1.f / 60.f);
    }
    return done();
  }
};
