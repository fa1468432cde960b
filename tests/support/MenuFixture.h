/*
 * Puts the engine's process-wide state into a known condition before each test and resets it
 * afterwards. No scene is loaded by SetUp, so a test calls OpenMenu first, then taps objects by
 * path and steps frames itself. Time is simulated in steps of 1/60 s, not waited for.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/SceneIndex.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "support/TestDataDir.h"

// The real menu scene on a temporary data folder with the shipped levels, the device online.
class MenuFixture : public ::testing::Test {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    engine::Log::SetEcho(false);
    // Comes before the log is cleared, so messages logged during the reset are dropped too.
    engine::Engine::ResetRun();
    engine::Log::Clear();
    dir = FreshTestDataDir("bs-econ-");
    engine::Paths::SetDataDir(dir.string());
    engine::PrefsDatabase::Close();
    engine::Paths::SetLevelDir(BRICKSHOT_ASSET_DIR "/levels");
    engine::Audio::UseNullBackend();
    engine::Application::ForceReachability(1);
    scenes::RegisterScenes();
  }
  void TearDown() override {
    engine::Engine::ResetRun();
    engine::Application::ForceReachability(-1);
    // Close the database before its folder is deleted below.
    engine::PrefsDatabase::Close();
    engine::Paths::SetDataDir("");
    engine::Paths::SetLevelDir("");
    std::filesystem::remove_all(dir);
  }

  static void OpenMenu() {
    engine::SceneManager::LoadScene(SceneIndex::kMenu);
    Seconds(0.6f);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Step(1.f / 60.f);
  }
  // Adding 0.5 rounds to the nearest frame: 0.6 s gives 36.5, cut to 36.
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  static engine::GameObject* At(const std::string& path) { return engine::GameObject::FindByPath(path); }
  // Runs no frames afterwards. A failed assertion returns only from Tap, so the calling test
  // carries on.
  static void Tap(const std::string& path) {
    std::string error;
    engine::GameObject* g = At(path);
    ASSERT_NE(g, nullptr) << path;
    ASSERT_TRUE(engine::EventSystem::Tap(g, error)) << error;
  }
};
