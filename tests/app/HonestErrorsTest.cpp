// Failures the real binary must own up to: a full disk, a read-only data folder, a second game
// on the same folder, a level the bot cannot play. None may be reported as success.
//
// The disks are simulated per process, with nothing mounted: a full disk is a file-size limit
// (RLIMIT_FSIZE, SIGXFSZ ignored) set in the game's process only, so every write past it fails
// as on a full disk; a read-only folder is one without write permission, and when the tests
// run as root (who may write anywhere) a copy of the game in the test's folder runs as the
// unprivileged user "nobody", since the build may sit where only root can go (under /root, or
// in a mktemp -d folder).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/DriverProcess.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr uid_t kNobody = 65534;

class HonestErrorsTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("bs-honest-" + std::to_string(::getpid()));
  fs::path Data() const { return dir / "data"; }
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(Data());
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "mapdata1") << "1,1,0.3,4,0";
    std::ofstream(dir / "levels" / "mapdata2") << "";
    std::ofstream(dir / "levels" / "mapdata3") << "1,1.2,2";
    std::ofstream(dir / "levels" / "ball_starting") << "3\n3";
  }
  void TearDown() override {
    fs::permissions(Data(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  std::vector<std::string> Driver() const {
    return {"--driver", "--data-dir", Data().string(), "--levels", (dir / "levels").string()};
  }
  // Lets "nobody" reach the test's folder, its levels and a copy of the game with the build's
  // settings; the arguments for that copy. Empty (and `why` says so) when the temporary folder
  // itself is closed to others.
  std::vector<std::string> NobodysDriver(fs::path& game, std::string& why) {
    for (fs::path up = dir.parent_path(); !up.empty(); up = up.parent_path()) {
      if ((fs::status(up).permissions() & fs::perms::others_exec) == fs::perms::none) {
        why = "the user nobody cannot enter " + up.string();
        return {};
      }
      if (up == up.root_path()) break;
    }
    const auto open = fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir, open, fs::perm_options::add);
    fs::permissions(dir / "levels", open, fs::perm_options::add);
    for (const auto& e : fs::directory_iterator(dir / "levels"))
      fs::permissions(e.path(), fs::perms::others_read, fs::perm_options::add);
    game = dir / "brickshot";
    std::error_code linked;
    fs::create_hard_link(BRICKSHOT_BINARY, game, linked);  // a copy of a big binary costs time
    if (linked) fs::copy_file(BRICKSHOT_BINARY, game, fs::copy_options::overwrite_existing);
    fs::permissions(game, open, fs::perm_options::add);
    fs::copy_file(BRICKSHOT_ASSET_DIR "/settings.json", dir / "settings.json");
    fs::permissions(dir / "settings.json", fs::perms::others_read, fs::perm_options::add);
    auto args = Driver();
    args.insert(args.end(), {"--settings", (dir / "settings.json").string()});
    return args;
  }
  // A game that has saved some progress and quit.
  void SavedProgress() {
    DriverProcess game(Driver());
    json r =
        game.Send({{"cmd", "set_prefs"}, {"prefs", {{"b", 4}, {"3", 2}}}, {"obscured", {{"diamonds", 77}}}});
    ASSERT_EQ(r.value("ok", false), true) << r.dump();
    game.Send({{"cmd", "quit"}});
    ASSERT_EQ(game.Wait(), 0);
  }
};

// The disk fills up after `bytes` more bytes of any file this process writes.
std::function<void()> DiskFullAfter(rlim_t bytes) {
  return [bytes] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
  };
}

TEST_F(HonestErrorsTest, AFullDiskFailsTheSaveAndTheScreenshotAndLeavesNoCutShortPicture) {
  SavedProgress();
  // No room for a picture or a save; the store is still read as it is.
  DriverProcess game(Driver(), DiskFullAfter(4096));
  ASSERT_EQ(game.Send({{"cmd", "step"}, {"frames", 2}}).value("ok", false), true);
  const std::string shot = (dir / "shot.png").string();
  json r = game.Send({{"cmd", "screenshot"}, {"file", shot}});
  EXPECT_EQ(r.value("ok", true), false) << r.dump();
  EXPECT_NE(r.value("error", "").find("shot.png"), std::string::npos) << r.dump();
  EXPECT_FALSE(fs::exists(shot)) << "a cut-short picture was left";
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().string().find(".part-"), std::string::npos);

  r = game.Send({{"cmd", "set_prefs"}, {"prefs", {{"h", std::string(200000, '1')}}}});
  EXPECT_EQ(r.value("ok", true), false) << r.dump();
  EXPECT_NE(r.value("error", "").find("not saved"), std::string::npos) << r.dump();
  game.Kill();

  DriverProcess after(Driver());
  r = after.Send({{"cmd", "prefs"}});
  EXPECT_EQ(r["prefs"].value("b", 0), 4);
  EXPECT_EQ(r["obscured"].value("diamonds", 0), 77);
  EXPECT_FALSE(r["prefs"].contains("h"));
}

// Sets the file-size limit of a running game: 0 fails every write it makes from then on, as a
// disk that has filled up does.
void SetDiskFull(pid_t game, bool full) {
  const rlimit limit{full ? 0 : RLIM_INFINITY, RLIM_INFINITY};
  ASSERT_EQ(prlimit(game, RLIMIT_FSIZE, &limit, nullptr), 0);
}

// Saves that fail while a level is played (the disk filled up): the player is told once, as a
// read-only folder is, and every later save tries again, so the progress lands once there is
// room.
TEST_F(HonestErrorsTest, AFullDiskMidLevelIsToldOnceAndEverySaveTriesAgain) {
  SavedProgress();
  DriverProcess game(
      {"--driver", "--scene", "1", "--data-dir", Data().string(), "--levels", (dir / "levels").string()},
      [] { signal(SIGXFSZ, SIG_IGN); });
  game.Send({{"cmd", "step"}, {"frames", 30}});
  EXPECT_EQ(game.Send({{"cmd", "get"}, {"field", "CannotSave.shown"}})["value"], false);
  SetDiskFull(game.pid(), true);
  json r = game.Send({{"cmd", "set_prefs"}, {"prefs", {{"b", 6}}}});
  EXPECT_EQ(r.value("ok", true), false) << r.dump();
  game.Send({{"cmd", "step"}, {"frames", 40}});
  r = game.Send({{"cmd", "state"}});
  ASSERT_TRUE(r.contains("windows")) << r.dump();
  EXPECT_EQ(r["windows"].value("CannotSave", false), true) << r.dump();
  EXPECT_EQ(game.Send({{"cmd", "get"}, {"field", "CannotSave.shown"}})["value"], true);
  r = game.Send({{"cmd", "ui"}, {"path", "Helpers/CannotSave/Detail"}});
  EXPECT_NE(r.value("text", "").find("full"), std::string::npos) << r.dump();

  // Told once: the next failure says nothing more.
  game.Send({{"cmd", "call"}, {"op", "CannotSave.CloseWindow"}});
  game.Send({{"cmd", "step"}, {"frames", 40}});
  EXPECT_EQ(game.Send({{"cmd", "state"}})["windows"].value("CannotSave", true), false);
  r = game.Send({{"cmd", "set_prefs"}, {"prefs", {{"b", 7}}}});
  EXPECT_EQ(r.value("ok", true), false) << r.dump();
  game.Send({{"cmd", "step"}, {"frames", 40}});
  EXPECT_EQ(game.Send({{"cmd", "get"}, {"field", "CannotSave.shown"}})["value"], false);

  // Room again: the next save writes everything that waited.
  SetDiskFull(game.pid(), false);
  r = game.Send({{"cmd", "set_prefs"}, {"obscured", {{"diamonds", 78}}}});
  EXPECT_EQ(r.value("ok", false), true) << r.dump();
  game.Kill();
  DriverProcess after(Driver());
  r = after.Send({{"cmd", "prefs"}});
  EXPECT_EQ(r["prefs"].value("b", 0), 7);
  EXPECT_EQ(r["obscured"].value("diamonds", 0), 78);
}

TEST_F(HonestErrorsTest, AReadOnlyFolderShowsTheRealProgressAndSaysNothingCanBeSaved) {
  SavedProgress();
  const bool root = geteuid() == 0;
  std::vector<std::string> args = Driver();
  fs::path binary = BRICKSHOT_BINARY;
  if (root) {
    std::string why;
    args = NobodysDriver(binary, why);
    if (args.empty()) GTEST_SKIP() << why;
    for (const auto& e : fs::recursive_directory_iterator(Data()))
      ASSERT_EQ(chown(e.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown(Data().c_str(), kNobody, kNobody), 0);
  }
  fs::permissions(Data(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  DriverProcess game(
      args,
      [root] {
        if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
      },
      binary.string());
  json r = game.Send({{"cmd", "prefs"}});
  ASSERT_TRUE(r.contains("prefs")) << r.dump();
  EXPECT_EQ(r["prefs"].value("b", 0), 4);
  EXPECT_EQ(r["prefs"].value("3", 0), 2);
  EXPECT_EQ(r["obscured"].value("diamonds", 0), 77);
  r = game.Send({{"cmd", "set_prefs"}, {"prefs", {{"b", 5}}}});
  EXPECT_EQ(r.value("ok", true), false) << r.dump();
  EXPECT_NE(r.value("error", "").find("read-only"), std::string::npos) << r.dump();
  const std::string log = game.Send({{"cmd", "log"}})["lines"].dump();
  EXPECT_NE(log.find("nothing can be saved"), std::string::npos) << log;
  // The player is told once, not at every scene.
  game.Send({{"cmd", "step"}, {"frames", 60}});
  r = game.Send({{"cmd", "ui"}, {"path", "Helpers/CannotSave"}});
  EXPECT_EQ(r.value("shown", false), true) << r.dump();
  EXPECT_EQ(game.Send({{"cmd", "get"}, {"field", "CannotSave.shown"}})["value"], true);
  EXPECT_EQ(game.Send({{"cmd", "state"}})["windows"].value("CannotSave", false), true);
  r = game.Send({{"cmd", "ui"}, {"path", "Helpers/CannotSave/Detail"}});
  EXPECT_NE(r.value("text", "").find("will not let the game save"), std::string::npos) << r.dump();
  game.Send({{"cmd", "call"}, {"op", "CannotSave.CloseWindow"}});
  game.Send({{"cmd", "load_scene"}, {"index", 1}});
  game.Send({{"cmd", "step"}, {"frames", 60}});
  r = game.Send({{"cmd", "ui"}, {"path", "Helpers/CannotSave"}});
  EXPECT_EQ(r.value("shown", true), false) << r.dump();
  game.Send({{"cmd", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(HonestErrorsTest, ASecondGameOnTheSameFolderSaysSoAndStops) {
  DriverProcess first(Driver());
  ASSERT_EQ(first.Send({{"cmd", "step"}}).value("ok", false), true);
  DriverProcess second(Driver());
  EXPECT_EQ(second.Wait(), 3);
  EXPECT_NE(second.stderrText.find("already running on the data folder"), std::string::npos)
      << second.stderrText;
  // Nothing in the folder can be deleted to let a second game in.
  for (const auto& e : fs::directory_iterator(Data())) fs::remove_all(e.path());
  DriverProcess again(Driver());
  EXPECT_EQ(again.Wait(), 3) << again.stderrText;
  first.Send({{"cmd", "quit"}});
  EXPECT_EQ(first.Wait(), 0);
  DriverProcess third(Driver());
  EXPECT_EQ(third.Send({{"cmd", "step"}}).value("ok", false), true) << "the folder was not let go";
}

// In place of the settings or a level file: a folder aborted the game, a FIFO hung it, a link
// to /dev/zero read until the memory ran out. Each is refused at once, with the reason.
TEST_F(HonestErrorsTest, AFileThatIsNotARegularFileIsRefusedWithAReason) {
  fs::create_directories(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  for (const char* settings : {"folder", "fifo"}) {
    SCOPED_TRACE(settings);
    DriverProcess game({"--headless", "--frames", "2", "--settings", (dir / settings).string(), "--data-dir",
                        Data().string()});
    EXPECT_EQ(game.Wait(), 2);
    EXPECT_NE(game.stderrText.find("--settings"), std::string::npos) << game.stderrText;
    EXPECT_NE(game.stderrText.find("not a regular file"), std::string::npos) << game.stderrText;
  }
  struct Level {
    const char* what;
    void (*make)(const fs::path&);
    const char* reason;
  } levels[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "is a FIFO"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a device"},
  };
  for (const Level& l : levels) {
    SCOPED_TRACE(l.what);
    fs::remove(dir / "levels" / "mapdata1");
    l.make(dir / "levels" / "mapdata1");
    DriverProcess bot(
        {"--autoplay", "--level", "1", "--data-dir", Data().string(), "--levels", (dir / "levels").string()});
    const json result = bot.SendLine("");
    EXPECT_EQ(bot.Wait(), 1);
    EXPECT_NE(result.value("error", "").find(l.reason), std::string::npos) << result.dump();
  }
}

TEST_F(HonestErrorsTest, TheBotReportsALevelItCannotPlay) {
  struct Case {
    int level;
    const char* error;
  } cases[] = {{9, "its asset mapdata9 is missing"},
               {2, "mapdata2 cannot be loaded: it is empty"},
               {3, "level 3 has no start-ball count"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    DriverProcess bot({"--autoplay", "--level", std::to_string(c.level), "--data-dir", Data().string(),
                       "--levels", (dir / "levels").string()});
    // The result line is the bot's only standard output.
    const json result = bot.SendLine("");
    EXPECT_EQ(bot.Wait(), 1);
    EXPECT_EQ(result.value("result", ""), "error") << result.dump();
    EXPECT_NE(result.value("error", "").find(c.error), std::string::npos) << result.dump();
  }
  DriverProcess bot(
      {"--autoplay", "--level", "1", "--data-dir", Data().string(), "--levels", (dir / "levels").string()});
  const json result = bot.SendLine("");
  EXPECT_EQ(bot.Wait(), 0);
  EXPECT_FALSE(result.contains("error")) << result.dump();
}

}  // namespace
