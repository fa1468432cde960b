// The real game, driven as a player plays it and killed at random frames: every relaunch
// resumes the level as it stood after the last completed turn, and no unlock or diamond is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/DriverProcess.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// What a relaunch must show: the level as its last snapshot left it, or a fresh start.
struct Expected {
  bool resume = false;
  json state;     // resume: the state at the snapshot
  int level = 1;  // fresh: the level that starts
  // resume: a paid continue's push back was on its way; the snapshot holds the board it leaves,
  // three rows up from where the advance under way (if any) ends.
  bool pushBack = false;
};

// The cells a snapshot keeps: from the bottom row at `moveNext` advances up, padded below cell 0
// after a push back.
std::vector<int> Kept(const json& state, const char* list, int moveNext) {
  const std::vector<int> all = state[list].get<std::vector<int>>();
  std::vector<int> kept;
  for (int i = 9 * moveNext; i < static_cast<int>(all.size()); ++i)
    kept.push_back(i < 0 ? 0 : all[static_cast<size_t>(i)]);
  return kept;
}
std::vector<int> Kept(const json& state, const char* list) {
  return Kept(state, list, state["slMoveNext"].get<int>());
}

bool AnyPanel(const json& s) { return s["panels"]["panelContinue"] || s["panels"]["panelEndgame"]; }

class LevelKillTest : public ::testing::Test {
 protected:
  static constexpr int kLevels = 12;
  fs::path dir = fs::temp_directory_path() / ("bs-kill-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    fs::create_directories(dir / "data");
    // Rows of small numbers over three empty rows, an extra ball and a laser among them, and a
    // row more than the board holds, so turns advance, rows enter and levels are won.
    std::string balls;
    for (int level = 1; level <= kLevels; ++level) {
      std::string kinds, values;
      const int cells = 90;
      for (int e = 0; e < cells; ++e) {
        const int cell = cells - 1 - e;
        const int kind = cell < 27                ? 0
                         : cell == 40             ? 21
                         : cell == 58 + level % 3 ? 18
                         : (cell + level) % 4     ? 1
                                                  : 0;
        const int value = kind == 1 ? 1 + (cell * 7 + level) % 5 : 0;
        kinds += (e ? "," : "") + std::to_string(kind);
        values += (e ? "," : "") + std::to_string(value);
      }
      std::ofstream(dir / "levels" / ("mapdata" + std::to_string(level))) << kinds << "." << values;
      balls += (level > 1 ? "\n" : "") + std::to_string(6);
    }
    std::ofstream(dir / "levels" / "ball_starting") << balls;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<std::string> Args(int seed) const {
    // Scene 1 with no level chosen starts what the menu's play button would.
    return {"--driver",   "--online",
            "--scene",    "1",
            "--seed",     std::to_string(seed),
            "--data-dir", (dir / "data").string(),
            "--levels",   (dir / "levels").string()};
  }
};

TEST_F(LevelKillTest, EveryRelaunchResumesTheLastCompletedTurn) {
  std::mt19937 rng(4242);
  Expected expected;
  int unlocked = 1, diamonds = 0, kills = 0, resumes = 0, advances = 0, wins = 0, continues = 0;
  for (int cycle = 0; kills < 50 || resumes < 25; ++cycle) {
    ASSERT_LT(cycle, 200) << "too few kills found a level to resume";
    SCOPED_TRACE("relaunch " + std::to_string(cycle));
    DriverProcess game(Args(cycle));
    json r =
        game.Send({{"cmd", "wait"}, {"field", "GameControll.endTurn"}, {"equals", true}, {"timeout", 5}});
    ASSERT_EQ(r.value("ok", false), true) << r.dump();
    if (cycle == 0) {
      r = game.Send({{"cmd", "set_prefs"}, {"obscured", {{"diamonds", 1000}}}});
      ASSERT_EQ(r.value("ok", false), true) << r.dump();
      diamonds = 1000;
    }

    // What came back.
    json s = game.Send({{"cmd", "state"}});
    json p = game.Send({{"cmd", "prefs"}});
    ASSERT_TRUE(s.contains("keysDim")) << s.dump();
    // Every unlock, reward and payment the game had made is on disk.
    EXPECT_EQ(p["prefs"].value("b", 1), unlocked);
    EXPECT_EQ(p["obscured"].value("diamonds", 0), diamonds);
    if (expected.resume) {
      const json& e = expected.state;
      ++resumes;
      EXPECT_EQ(s["levelPlaying"], e["levelPlaying"]);
      if (expected.pushBack) {
        // Paid in the middle of an advance or after it: the board lands three rows above either.
        const int from = e["slMoveNext"].get<int>();
        const auto keys = s["keysDim"].get<std::vector<int>>(),
                   values = s["valuesDim"].get<std::vector<int>>();
        EXPECT_TRUE((keys == Kept(e, "keysDim", from - 3) && values == Kept(e, "valuesDim", from - 3)) ||
                    (keys == Kept(e, "keysDim", from - 2) && values == Kept(e, "valuesDim", from - 2)))
            << "not the pushed back board: " << s.dump();
      } else {
        EXPECT_EQ(s["keysDim"].get<std::vector<int>>(), Kept(e, "keysDim"));
        EXPECT_EQ(s["valuesDim"].get<std::vector<int>>(), Kept(e, "valuesDim"));
      }
      EXPECT_EQ(s["score"], e["score"]);
      EXPECT_EQ(s["totalBall"], e["totalBall"]);
      EXPECT_EQ(s["posBallFirst"], e["posBallFirst"]);
    } else {
      EXPECT_EQ(s["levelPlaying"], expected.level);
      EXPECT_EQ(s["score"], 0);
      EXPECT_EQ(s["slMoveNext"], 0);
    }
    if (HasFailure()) return;

    // Play on until the kill. After every command that runs frames, the test reads what the
    // game holds, as a snapshot would have saved it.
    bool pushing = false;  // a continue was paid and its push back has not ended
    auto observe = [&] {
      s = game.Send({{"cmd", "state"}});
      p = game.Send({{"cmd", "prefs"}});
      if (!s.contains("panels")) return false;
      unlocked = p["prefs"].value("b", 1);
      diamonds = p["obscured"].value("diamonds", 0);
      const bool inProgress = p["prefs"].value("j", 0) == 1;
      if (inProgress && s["endTurn"] && s["ballsInFlight"] == 0 && !AnyPanel(s)) {
        if (expected.resume && expected.state["slMoveNext"] != s["slMoveNext"]) ++advances;
        expected = {true, s, 0};
        pushing = false;
      } else if (pushing) {
        if (!expected.pushBack) expected = {true, s, 0, true};
      } else if (!inProgress) {
        expected = {false, json(), p["prefs"].value("b", 1)};
      }
      return true;
    };
    const int killAt = std::uniform_int_distribution<int>(1, 420)(rng);
    ASSERT_TRUE(observe());
    for (int frames = 0; frames < killAt && unlocked < kLevels;) {
      if (s["panels"]["panelEndgame"]) {
        const bool won = game.Send({{"cmd", "get"}, {"field", "ControlEndgame.win"}})["value"] == true;
        wins += won;
        game.Send(
            {{"cmd", "call"}, {"op", won ? "ControlEndgame.ButtonNext" : "ControlEndgame.ButtonRetry"}});
      } else if (s["panels"]["panelContinue"]) {
        const int before = diamonds;
        continues +=
            game.Send({{"cmd", "call"}, {"op", "ControlContinue.ButtonContinue2"}}).value("ok", false);
        pushing = game.Send({{"cmd", "prefs"}})["obscured"].value("diamonds", 0) < before;
      } else if (s["endTurn"] && s["ballsInFlight"] == 0 && p["prefs"].value("j", 0) == 1) {
        // Aim at the lowest piece, a little to one side or the other. Not while a continue's
        // push back is still on its way: it saves when it arrives, and would save mid-volley.
        float x = 0, y = 5;
        for (const json& piece : s["pieces"])
          if (piece.contains("value") && piece["y"].get<float>() < y) x = piece["x"], y = piece["y"];
        x = std::clamp(x + std::uniform_real_distribution<float>(-0.4f, 0.4f)(rng), -4.2f, 4.2f);
        y = std::max(y, s["posBallFirst"][1].get<float>() + 1.2f);
        game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
        game.Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y}});
      }
      const int chunk = std::min(killAt - frames, std::uniform_int_distribution<int>(1, 40)(rng));
      game.Send({{"cmd", "step"}, {"frames", chunk}});
      frames += chunk;
      ASSERT_TRUE(observe()) << "the game went away: " << s.dump();
    }
    game.Kill();
    ++kills;
    if (unlocked >= kLevels) break;  // every level but the last one won
  }
  EXPECT_GE(kills, 50);
  EXPECT_GE(resumes, 25);
  EXPECT_GE(advances, 10) << "the kills rarely came after a completed turn";
  std::printf("kills %d, resumed %d, advances seen %d, wins %d, continues %d, levels unlocked %d\n", kills,
              resumes, advances, wins, continues, unlocked);
}

}  // namespace

// A purchase is on disk before the window shows it: a kill right after each kind of purchase
// keeps what was paid and what was bought.
TEST_F(LevelKillTest, AKillRightAfterAPurchaseKeepsIt) {
  struct Case {
    const char* op;  // an operation, or a button's path to tap
    int scene;
    int left;
    const char* key;  // the obscured entry the purchase sets to 1, if any
  } cases[] = {
      {"BallCustomization.purchaseXL", 2, 100, "boughtXL"},
      {"Helpers/BallCustomization/colorsWindow/Color1", 2, 399, "RGBA(255, 77, 94, 255)"},
      {"OpenPowerupsWindow.Buy", 1, 390, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    std::vector<std::string> args = Args(1);
    args[3] = std::to_string(c.scene);
    {
      DriverProcess game(args);
      game.Send({{"cmd", "step"}, {"frames", 40}});
      // Past the first-run colour set-up, so the first colour button is one to buy.
      game.Send({{"cmd", "set_prefs"},
                 {"prefs", {{"already11229", 1}, {"already1", 1}}},
                 {"obscured", {{"diamonds", 400}, {"UsingColor", {1, 2, 3, 255}}}}});
      const bool tap = std::string(c.op).find('/') != std::string::npos;
      for (const char* open :
           {c.scene == 1 ? "OpenPowerupsWindow.OpenWindow" : "BallCustomization.OpenWindow",
            c.scene == 1 ? "" : "BallCustomization.ClickColors"})
        if (*open) game.Send({{"cmd", "call"}, {"op", open}});
      game.Send({{"cmd", "step"}, {"frames", 40}});
      json r = tap ? game.Send({{"cmd", "tap"}, {"path", c.op}}) : game.Send({{"cmd", "call"}, {"op", c.op}});
      ASSERT_EQ(r.value("ok", false), true) << r.dump();
      game.Kill();
    }
    DriverProcess relaunch(args);
    json p = relaunch.Send({{"cmd", "prefs"}});
    EXPECT_EQ(p["obscured"].value("diamonds", 0), c.left) << p.dump();
    if (c.key) {
      EXPECT_EQ(p["obscured"].value(c.key, 0), 1);
    }
  }
}
