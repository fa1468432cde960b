// The autoplay bot through the real binary, as the balancer and the soak run it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {
namespace fs = std::filesystem;

struct GameRun {
  int exitCode = -1;
  std::string out;
};

// `limit`: a run that never ends is cut off after that many seconds (0: no limit).
GameRun Play(const fs::path& data, const std::string& flags, int limit = 0) {
  std::string cmd = (limit ? "timeout " + std::to_string(limit) + " " : std::string()) +
                    std::string(BRICKSHOT_BINARY) + " --headless --offline --autoplay --data-dir " +
                    data.string() + " " + flags + " 2>&1";
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  while (p && std::fgets(buf, sizeof buf, p)) r.out += buf;
  const int status = p ? pclose(p) : -1;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

nlohmann::json LastLine(const std::string& out) {
  const auto end = out.find_last_not_of('\n');
  const auto start = out.rfind('\n', end);
  return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1));
}

class AutoplayTest : public ::testing::Test {
 protected:
  fs::path data = fs::temp_directory_path() / ("bs-autoplay-" + std::to_string(::getpid()));
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

// The seeds on which aiming at the lowest block lost the first level once the fail line moved.
TEST_F(AutoplayTest, TheStrongBotWinsTheFirstLevelWithoutContinues) {
  for (int seed : {2, 4, 5}) {
    fs::remove_all(data);
    GameRun r = Play(data, "--level 1 --continues 0 --seed " + std::to_string(seed));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    nlohmann::json j = LastLine(r.out);
    EXPECT_EQ(j["result"], "won") << "seed " << seed << ": " << j.dump();
    EXPECT_EQ(j["continues"], 0);
    EXPECT_GE(j["shots"].get<int>(), 1);
    EXPECT_GT(j["minFailDistanceRows"].get<double>(), 0);
    for (const char* key : {"level", "turns", "stars", "score"}) EXPECT_TRUE(j.contains(key)) << key;
  }
}

// Offline both offers only open the no-internet window, whose countdown then stands still: the
// bot declines instead of counting a continue and waiting under the panel for ever.
TEST_F(AutoplayTest, OfflineTheBotCannotContinueAndLosesTheLevel) {
  const fs::path levels = data.string() + ".levels";
  fs::create_directories(levels);
  std::string kinds, values;  // a full board of blocks no volley of three can break
  for (int cell = 0; cell < 81; ++cell) {
    kinds += (cell ? "," : "") + std::string("1");
    values += (cell ? "," : "") + std::string("999");
  }
  std::FILE* f = std::fopen((levels / "mapdata1").c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs((kinds + "." + values).c_str(), f);
  std::fclose(f);
  f = std::fopen((levels / "ball_starting").c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs("3\n", f);
  std::fclose(f);
  GameRun r = Play(
      data, "--levels " + levels.string() + " --level 1 --seed 1 --bot casual --candidates 1 --diamonds 100",
      120);
  fs::remove_all(levels);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  nlohmann::json j = LastLine(r.out);
  EXPECT_EQ(j["result"], "lost") << j.dump();
  EXPECT_EQ(j["continues"], 0);
}

// The trial shots run in copies of the process: what lands in the data folder is the one
// game actually played, so the next start sees its win.
TEST_F(AutoplayTest, TrialShotsLeaveOnlyThePlayedGameInTheDataFolder) {
  GameRun won = Play(data, "--level 1 --seed 2");
  ASSERT_EQ(won.exitCode, 0) << won.out;
  ASSERT_EQ(LastLine(won.out)["result"], "won");
  const fs::path in = data.string() + ".commands";
  std::FILE* f = std::fopen(in.c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs("{\"cmd\":\"prefs\"}\n", f);
  std::fclose(f);
  const std::string cmd = std::string(BRICKSHOT_BINARY) + " --driver --offline --data-dir " + data.string() +
                          " < " + in.string() + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[1 << 16];
  size_t n;
  while (p && (n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  if (p) pclose(p);
  fs::remove(in);
  nlohmann::json prefs = nlohmann::json::parse(out.substr(0, out.find('\n')));
  EXPECT_EQ(prefs["prefs"]["b"], 2) << out;  // the highest unlocked level
}

TEST_F(AutoplayTest, BadBotFlagsAreClearErrors) {
  struct Case {
    const char* flags;
    const char* message;
  } cases[] = {
      {"--bot clever", "--bot needs strong or casual"},
      {"--candidates -3", "--candidates needs a number"},
      {"--continues", "--continues needs a value"},
  };
  for (const Case& c : cases) {
    GameRun r = Play(data, c.flags);
    EXPECT_EQ(r.exitCode, 2) << c.flags;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.flags << ": " << r.out;
  }
}
}  // namespace
