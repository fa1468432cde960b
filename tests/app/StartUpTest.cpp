// What the real binary needs before it plays: its settings and its levels, found beside the
// program (installed or built) or named on the command line; without them every front end
// stops at once with exit status 2 and says what is missing. And the command line it
// documents: --help names every flag with what it does, --version the build's version.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "support/DriverProcess.h"

namespace {
namespace fs = std::filesystem;

class StartUpTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("bs-start-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The game's build as `where`/brickshot: a link when the file system allows one.
  fs::path PlaceGame(const fs::path& where) {
    fs::create_directories(where);
    const fs::path game = where / "brickshot";
    std::error_code linked;
    fs::create_hard_link(BRICKSHOT_BINARY, game, linked);
    if (linked) fs::copy_file(BRICKSHOT_BINARY, game);
    return game;
  }
  // Exit status and standard error of `game` with `args`, started from the test's folder.
  static int Run(const fs::path& game, std::vector<std::string> args, std::string* errors = nullptr) {
    args.insert(args.end(), {"--offline", "--frames", "1"});
    // No display to show the window front end's message on: it would wait for a click.
    DriverProcess run(
        args,
        [] {
          unsetenv("DISPLAY");
          unsetenv("WAYLAND_DISPLAY");
        },
        game.string());
    const int rc = run.Wait();
    if (errors) *errors = run.stderrText;
    return rc;
  }
};

TEST_F(StartUpTest, EveryFrontEndStopsWithoutSettingsOrLevels) {
  fs::create_directories(dir / "empty");
  fs::create_directories(dir / "no-levels");
  std::ofstream(dir / "no-levels" / "README.md") << "levels go here\n";
  std::ofstream(dir / "bad.json") << "[1, 2";
  const std::string shipped = BRICKSHOT_ASSET_DIR "/levels";
  struct Problem {
    std::vector<std::string> args;
    std::string says;
  } problems[] = {
      {{"--levels", (dir / "missing").string()},
       "the level folder " + (dir / "missing").string() + " is missing"},
      {{"--levels", (dir / "empty").string()},
       "the level folder " + (dir / "empty").string() + " holds no levels"},
      {{"--levels", (dir / "no-levels").string()}, "holds no levels"},
      {{"--levels", shipped, "--settings", (dir / "none.json").string()}, "could not be read"},
      {{"--levels", shipped, "--settings", (dir / "bad.json").string()}, "is not a JSON object"},
  };
  const std::vector<std::vector<std::string>> frontEnds = {{"--headless"},
                                                           {"--driver"},
                                                           {"--autoplay", "--level", "1"},
                                                           {"--screenshot", (dir / "x.png").string()},
                                                           {"--window"}};
  for (const Problem& p : problems) {
    for (const auto& frontEnd : frontEnds) {
      std::vector<std::string> args = frontEnd;
      args.insert(args.end(), p.args.begin(), p.args.end());
      args.insert(args.end(), {"--data-dir", (dir / "data").string()});
      SCOPED_TRACE(frontEnd[0] + " " + p.args[1]);
      std::string errors;
      EXPECT_EQ(Run(BRICKSHOT_BINARY, args, &errors), 2);
      EXPECT_NE(errors.find("brickshot: cannot start: "), std::string::npos) << errors;
      EXPECT_NE(errors.find(p.says), std::string::npos) << errors;
    }
  }
  EXPECT_FALSE(fs::exists(dir / "x.png"));
  EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is written before the game can start";
}

TEST_F(StartUpTest, TheGameFindsItsAssetsFromItsOwnFolder) {
  // Installed: bin/brickshot and share/brickshot; built: the assets beside the program.
  fs::create_directories(dir / "prefix" / "share");
  fs::create_directory_symlink(BRICKSHOT_ASSET_DIR, dir / "prefix" / "share" / "brickshot");
  fs::create_directories(dir / "build");
  fs::create_directory_symlink(BRICKSHOT_ASSET_DIR, dir / "build" / "assets");
  const std::string data = (dir / "data").string();
  EXPECT_EQ(Run(PlaceGame(dir / "prefix" / "bin"), {"--headless", "--level", "1", "--data-dir", data}), 0);
  EXPECT_EQ(Run(PlaceGame(dir / "build"), {"--headless", "--level", "1", "--data-dir", data}), 0);
  // A lone copy has none: it says where it looked.
  std::string errors;
  EXPECT_EQ(Run(PlaceGame(dir / "lone"), {"--headless", "--data-dir", data}, &errors), 2);
  const std::string expected = (dir / "share" / "brickshot" / "settings.json").string();
  EXPECT_NE(errors.find("the settings file " + expected + " could not be read"), std::string::npos) << errors;
  // ...and runs with them named.
  EXPECT_EQ(Run(dir / "lone" / "brickshot",
                {"--headless", "--data-dir", data, "--settings", BRICKSHOT_ASSET_DIR "/settings.json",
                 "--levels", BRICKSHOT_ASSET_DIR "/levels"}),
            0);
}

// A player's terminal shows warnings and errors; trace lines (the notifications sent) only with
// --verbose. The driver's log keeps every line either way.
TEST_F(StartUpTest, TraceLinesReachTheTerminalOnlyWhenVerbose) {
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "--verbose" : "plain");
    std::vector<std::string> args{"--driver", "--offline", "--data-dir", (dir / "data").string()};
    if (verbose) args.push_back("--verbose");
    DriverProcess game(args);
    game.Send({{"cmd", "load_scene"}, {"index", 2}});
    game.Send({{"cmd", "step"}, {"frames", 60}});
    const nlohmann::json log = game.Send({{"cmd", "log"}});
    game.Send({{"cmd", "quit"}});
    ASSERT_EQ(game.Wait(), 0);
    EXPECT_NE(log.dump().find("Send Notification content"), std::string::npos) << log.dump();
    EXPECT_EQ(game.stderrText.find("Send Notification content") != std::string::npos, verbose)
        << game.stderrText;
  }
}

std::string Output(const std::string& args) {
  FILE* p = popen((std::string(BRICKSHOT_BINARY) + " " + args + " 2>&1").c_str(), "r");
  std::string out;
  char buf[4096];
  for (size_t n; p && (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  if (p) pclose(p);
  return out;
}

TEST(CommandLine, VersionIsTheBuildsAndHelpSaysWhatEachFlagDoes) {
  EXPECT_EQ(Output("--version"), "brickshot " BRICKSHOT_VERSION "\n");
  // Each flag line of the help: the flags, a value in capitals or choices, then what it does.
  const std::regex line(
      R"(^  (--[a-z-]+)(?:, (-h|--[a-z-]+))? ?("[^"]*"|WxH|[A-Z]+|[a-z]+(?:\|[a-z]+)+)? *(\S.*)?$)");
  std::istringstream help(Output("--help"));
  int flags = 0;
  std::string pendingFlag;
  for (std::string text; std::getline(help, text);) {
    std::smatch m;
    if (!std::regex_match(text, m, line)) {
      // A long flag's description may start on the next line.
      if (!pendingFlag.empty()) {
        EXPECT_NE(text.find_first_not_of(' '), std::string::npos) << pendingFlag << " says nothing";
      }
      pendingFlag.clear();
      continue;
    }
    ++flags;
    pendingFlag = m[4].matched ? "" : m[1].str();
    for (int flag : {1, 2}) {
      if (!m[flag].matched) continue;
      std::string value = m[3].str();
      if (value.find('|') != std::string::npos) value = value.substr(0, value.find('|'));
      if (value == "WxH") value = "10x20";
      if (value == "N") value = "1";
      if (!value.empty() && value.front() == '"') value = "2026-01-01 10:00:00";
      std::vector<std::string> args{"brickshot", m[flag].str()};
      if (!value.empty()) args.push_back(value);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      std::string error;
      EXPECT_TRUE(app::ParseOptions(static_cast<int>(argv.size()), argv.data(), error))
          << "the help names " << m[flag] << ": " << error;
    }
  }
  EXPECT_GE(flags, 20) << "the help's flag lines were not read";
}

}  // namespace
