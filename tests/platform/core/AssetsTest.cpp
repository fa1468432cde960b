/*
 * Runs the text asset, settings and analytics code against real files in a temporary folder. The
 * folder paths, log, settings and event list are static state shared by the tests in a process, so
 * the fixture saves the level and asset folders and puts them back. A test redirects the paths it
 * needs, writes its files and then checks what the loaders return and log. Tests that load
 * settings or send events clear them before they end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"

using namespace engine;
namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side apart; tests within one process reuse
  // the same path, so TearDown has to remove it.
  fs::path dir = fs::temp_directory_path() / ("bs-assets-" + std::to_string(::getpid()));
  std::string oldLevels, oldAssets;
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    fs::create_directories(dir / "levels");
    oldLevels = Paths::LevelDir();
    oldAssets = Paths::AssetDir();
  }
  // Also runs after a failed ASSERT in a test, so redirected folders do not carry over into the
  // next one.
  void TearDown() override {
    Paths::SetLevelDir(oldLevels);
    Paths::SetAssetDir(oldAssets);
    Paths::SetDataDir("");
    fs::remove_all(dir);
  }
};

TEST_F(AssetsTest, LevelAssetsComeFromTheLevelFolderWhichCanBeReplaced) {
  std::ofstream(dir / "levels" / "mapdata12") << "1,2.";
  std::ofstream(dir / "other") << "x";
  Paths::SetLevelDir((dir / "levels").string());
  Paths::SetAssetDir(dir.string());
  // Each file exists in just one of the two folders, so finding both names shows that both folders
  // are searched.
  EXPECT_EQ(Resources::LoadText("mapdata12").value_or(""), "1,2.");
  EXPECT_EQ(Resources::LoadText("other").value_or(""), "x");
}

TEST_F(AssetsTest, MissingOrUnsafeNamesAreClearErrors) {
  Paths::SetLevelDir((dir / "levels").string());
  EXPECT_FALSE(Resources::LoadText("mapdata99").has_value());
  EXPECT_TRUE(Log::Contains("Text asset 'mapdata99' not found"));
  EXPECT_TRUE(Log::Contains((dir / "levels" / "mapdata99").string()));
  EXPECT_FALSE(Resources::LoadText("mapdata/../../etc/passwd").has_value());
  EXPECT_FALSE(Resources::LoadText("").has_value());
}

TEST_F(AssetsTest, SettingsReadFromAFileWithDefaults) {
  std::ofstream(dir / "s.json") << R"({"host":"http://127.0.0.1:1","retries":3,"on":true})";
  ASSERT_TRUE(Settings::Load((dir / "s.json").string()));
  EXPECT_EQ(Settings::GetString("host"), "http://127.0.0.1:1");
  EXPECT_EQ(Settings::GetInt("retries"), 3);
  EXPECT_TRUE(Settings::GetBool("on"));
  EXPECT_EQ(Settings::GetString("absent", "d"), "d");
  std::ofstream(dir / "bad.json") << "{oops";
  EXPECT_FALSE(Settings::Load((dir / "bad.json").string()));
  EXPECT_EQ(Settings::GetInt("retries"), 3);  // a bad file leaves the last good settings
  Settings::Clear();
}

// What a player's folder may hold in place of a file: each is refused at once with a reason
// naming the file, and nothing is read from it (a FIFO would block for ever, /dev/zero would
// fill the memory, a folder threw out of the reader).
TEST_F(AssetsTest, OnlyRegularFilesOfASaneSizeAreRead) {
  Paths::SetLevelDir((dir / "levels").string());
  Paths::SetAssetDir(dir.string());
  // Each case is built twice, as a level asset and as a settings file, because both readers must
  // refuse it with the same reason text.
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    const char* reason;
  } cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "is a FIFO"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a device"},
      {"a file past the limit",
       [](const fs::path& p) {
         std::ofstream(p) << "1";
         // 5u << 20 is 5,242,880 bytes, which has to stay above the size limit of both readers for
         // this case to hold.
         fs::resize_file(p, 5u << 20);  // sparse: costs no disk
       },
       "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes what the last case left. For a symbolic link this deletes the link and not its
    // target, and a path that does not exist is no error.
    for (const fs::path& p : {dir / "levels" / "mapdata7", dir / "s.json"}) fs::remove_all(p);
    c.make(dir / "levels" / "mapdata7");
    c.make(dir / "s.json");
    // Without this, the message from the case before could satisfy the log check below.
    Log::Clear();
    std::string why;
    EXPECT_FALSE(Resources::LoadText("mapdata7", why).has_value());
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_NE(why.find("mapdata7"), std::string::npos) << why;
    EXPECT_TRUE(Log::Contains("Text asset 'mapdata7' cannot be used")) << why;
    std::string error;
    Settings::SetInt("kept", 1);
    EXPECT_FALSE(Settings::Load((dir / "s.json").string(), &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(Settings::GetInt("kept"), 1);  // the settings stay as they were
  }
  // A link to a regular file is read as the file.
  fs::remove_all(dir / "levels" / "mapdata7");
  std::ofstream(dir / "real") << "1,2.";
  fs::create_symlink(dir / "real", dir / "levels" / "mapdata7");
  EXPECT_EQ(Resources::LoadText("mapdata7").value_or(""), "1,2.");
  Settings::Clear();
}

TEST_F(AssetsTest, AnalyticsEventsAreKeptAndAppendedAsJsonLines) {
  Paths::SetDataDir((dir / "data").string());
  Analytics::Clear();
  Analytics::CustomEvent("game_play");
  Analytics::CustomEvent("game_play_level", {{"level_number", Value(4)}});
  ASSERT_EQ(Analytics::Events().size(), 2u);
  EXPECT_EQ(Analytics::Events()[1].data.at("level_number"), Value(4));
  // Opened while the process is still running, so an event must have reached the file by the time
  // CustomEvent returns.
  std::ifstream in(dir / "data" / "analytics.jsonl");
  std::string l1, l2;
  std::getline(in, l1);
  std::getline(in, l2);
  // Compared as exact text: an event without data still writes an empty object, and "data" comes
  // before "name".
  EXPECT_EQ(l1, R"({"data":{},"name":"game_play"})");
  EXPECT_EQ(l2, R"({"data":{"level_number":4},"name":"game_play_level"})");
  Analytics::Clear();
}
