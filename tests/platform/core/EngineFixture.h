/*
 * Resets the engine before and after each test, so no state carries over, and steps it by hand
 * through Frames. A derived SetUp calls this one before it creates objects.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

// A clean in-process run per test, with one empty scene loaded.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Engine::ResetRun();
    engine::Log::Clear();
    engine::SceneManager::Register(0, "Empty", [] {});
    engine::SceneManager::LoadScene(0);
  }
  void TearDown() override { engine::Engine::ResetRun(); }
  static void Frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) engine::Engine::Step(dt);
  }
};
