// The front ends as a player and a reviewer start them: the window (on whatever video driver
// the environment gives: SDL's dummy one under ctest, X under xvfb-run) and headless shots.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/ImageFile.h"

namespace {
namespace fs = std::filesystem;

class FrontEndTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("bs-front-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  int Run(const std::string& args, std::string* output = nullptr) {
    const std::string cmd =
        std::string(BRICKSHOT_BINARY) + " --data-dir " + (dir / "data").string() + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (p && std::fgets(buf, sizeof buf, p)) out += buf;
    const int status = p ? pclose(p) : -1;
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static engine::Image Load(const fs::path& f) {
    engine::Image img;
    std::string error;
    EXPECT_TRUE(engine::ImageFile::Load(f.string(), img, error)) << error;
    return img;
  }
};

TEST_F(FrontEndTest, HeadlessScreenshotIsAPortraitPng) {
  std::string out;
  ASSERT_EQ(Run("--headless --screenshot " + (dir / "shot.png").string() + " --frames 5", &out), 0) << out;
  engine::Image img = Load(dir / "shot.png");
  EXPECT_EQ(img.width, 540);
  EXPECT_EQ(img.height, 960);
  EXPECT_EQ(Run("--headless --screenshot " + (dir / "missing" / "shot.png").string(), &out), 1);
  EXPECT_NE(out.find("screenshot failed"), std::string::npos) << out;
}

// The window opens, draws frames and closes through the player's close event.
TEST_F(FrontEndTest, WindowRendersAndClosesCleanly) {
  std::string out;
  ASSERT_EQ(Run("--window --screenshot " + (dir / "window.png").string() + " --frames 4", &out), 0) << out;
  engine::Image img = Load(dir / "window.png");
  EXPECT_GT(img.height, img.width) << "portrait";
  EXPECT_NEAR(static_cast<float>(img.width) / img.height, 540.f / 960.f, 0.01f);
}

}  // namespace
