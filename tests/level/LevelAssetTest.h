#pragma once
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

// Reads level assets from the test data folder; the log starts empty.
class LevelAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Paths::SetLevelDir(BRICKSHOT_TEST_DATA "/levels");
  }
  void TearDown() override { engine::Paths::SetLevelDir(""); }
};
