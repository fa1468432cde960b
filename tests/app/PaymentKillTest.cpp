// Every flow that pays or is paid, played through the driver and killed at a random moment right
// after its paying tap: inside the tap's own command, or some frames later (the continue's push
// back, the win's way to its panel, a video's end). On each relaunch the payment and what it
// bought are both there or both absent, never one without the other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "support/DriverProcess.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kKills = 30;
constexpr int kDiamonds = 400;                         // the balance every flow starts from
const char* const kColor1 = "RGBA(255, 77, 94, 255)";  // the first colour button's

// A level of 27 cells written as an asset: a block of the given value in one cell, the rest empty.
std::string OneBlock(int cell, int value) {
  std::string kinds, values;
  for (int c = 26; c >= 0; --c) {
    kinds += std::to_string(c == cell ? 1 : 0) + (c ? "," : "");
    values += std::to_string(c == cell ? value : 0) + (c ? "," : "");
  }
  return kinds + "." + values;
}

// What a relaunch reads: both stores and, in the level scene, the level as the game holds it.
struct Relaunch {
  json prefs, obscured, state;
  int continuesUsed = 0;
  int Plain(const char* key, int def = 0) const { return prefs.value(key, def); }
  int Diamonds() const { return obscured.value("diamonds", 0); }
};

// Where a flow stands after the relaunch.
struct Outcome {
  bool paid;    // the payment is on disk
  bool bought;  // what it buys is on disk
  bool before;  // the balance as it stood before the payment
};

struct Flow {
  const char* name;
  int scene;
  json prefs, obscured;  // the stores before the flow
  // Brings the game to the paying tap and returns it (an operation call, a tap or the shot).
  std::function<std::vector<json>(DriverProcess&)> reach;
  int laterFrames;  // how far after the tap a kill may land
  std::function<Outcome(const Relaunch&)> read;
};

json Call(const char* op) { return {{"cmd", "call"}, {"op", op}}; }
json Step(int frames) { return {{"cmd", "step"}, {"frames", frames}}; }

// Steps until `done` holds for the state (at most `frames` frames); false when it never did.
bool StepUntil(DriverProcess& game, int frames, const std::function<bool(const json&)>& done) {
  for (int f = 0; f < frames; f += 5) {
    game.Send(Step(5));
    if (done(game.Send({{"cmd", "state"}}))) return true;
  }
  return false;
}

// The shot at the only piece of the board, or away from it.
std::vector<json> Shot(DriverProcess& game, bool atIt) {
  const json s = game.Send({{"cmd", "state"}});
  if (s["pieces"].empty()) return {};
  const float x = s["pieces"][0]["x"].get<float>(), y = s["pieces"][0]["y"].get<float>();
  const float aimX = atIt ? x : -x, aimY = atIt ? y : 0.f;
  game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", aimX}, {"y", aimY}});
  return {{{"cmd", "pointer"}, {"phase", "up"}, {"x", aimX}, {"y", aimY}}};
}

// Level 1 played to its first win, up to the open level-end panel with the doubling on offer.
bool WinLevelOne(DriverProcess& game) {
  game.Send({{"cmd", "wait"}, {"field", "GameControll.endTurn"}, {"equals", true}, {"timeout", 5}});
  for (const json& up : Shot(game, true)) game.Send(up);
  return StepUntil(game, 400, [](const json& s) { return s["panels"]["panelEndgame"] == true; });
}

const std::vector<Flow>& Flows() {
  static const std::vector<Flow> flows = {
      {"unlock",
       2,
       {{"b", 3}},
       {},
       [](DriverProcess& game) -> std::vector<json> {
         game.Send(Step(40));
         const json state = game.Send({{"cmd", "state"}});
         for (const json& b : state["menu"]["buttons"])
           if (b["next"] == true) game.Send({{"cmd", "tap"}, {"path", b["path"]}});
         game.Send(Step(40));
         return {Call("UnlockLevel.TapButton")};
       },
       60,
       [](const Relaunch& r) {
         return Outcome{r.Diamonds() == kDiamonds - 75, r.Plain("b") == 4, r.Diamonds() == kDiamonds};
       }},
      {"size",
       2,
       {},
       {{"boughtM", 1}, {"selectedSize", "M"}},
       [](DriverProcess& game) -> std::vector<json> {
         game.Send(Call("BallCustomization.OpenWindow"));
         game.Send(Step(40));
         return {Call("BallCustomization.purchaseXL")};
       },
       60,
       [](const Relaunch& r) {
         return Outcome{r.Diamonds() == kDiamonds - 300,
                        r.obscured.value("boughtXL", 0) == 1 && r.obscured.value("selectedSize", "") == "XL",
                        r.Diamonds() == kDiamonds};
       }},
      {"colour",
       2,
       {},
       {{"ColorsBought", 2}, {"UsingColor", {1, 2, 3, 255}}},
       [](DriverProcess& game) -> std::vector<json> {
         game.Send(Call("BallCustomization.OpenWindow"));
         game.Send(Call("BallCustomization.ClickColors"));
         game.Send(Step(40));
         return {{{"cmd", "tap"}, {"path", "Helpers/BallCustomization/colorsWindow/Color1"}}};
       },
       60,
       [](const Relaunch& r) {
         return Outcome{r.Diamonds() == kDiamonds - 3,
                        r.obscured.value(kColor1, 0) == 1 && r.obscured.value("ColorsBought", 0) == 3 &&
                            r.obscured["UsingColor"] == json({255, 77, 94, 255}),
                        r.Diamonds() == kDiamonds};
       }},
      {"power-up",
       1,
       {},
       {},
       [](DriverProcess& game) -> std::vector<json> {
         game.Send({{"cmd", "wait"}, {"field", "GameControll.endTurn"}, {"equals", true}, {"timeout", 5}});
         game.Send(Call("OpenPowerupsWindow.OpenWindow"));
         game.Send(Step(40));
         return {Call("OpenPowerupsWindow.Buy")};
       },
       60,
       [](const Relaunch& r) {
         // The level's start balls are 3: the bought ones are there for the next volley, or not.
         return Outcome{r.Diamonds() == kDiamonds - 10,
                        r.state["totalBall"] == 53 && r.Plain("powerupPlaying") == 1,
                        r.Diamonds() == kDiamonds};
       }},
      {"continue",
       1,
       {{"b", 2}, {"j", 0}},
       {},
       [](DriverProcess& game) -> std::vector<json> {
         // Level 2's only block stands on the bottom row: a shot that misses brings it onto the
         // fail line.
         game.Send({{"cmd", "wait"}, {"field", "GameControll.endTurn"}, {"equals", true}, {"timeout", 5}});
         for (const json& up : Shot(game, false)) game.Send(up);
         if (!StepUntil(game, 400, [](const json& s) { return s["panels"]["panelContinue"] == true; }))
           return {};
         game.Send(Step(40));
         return {Call("ControlContinue.ButtonContinue2")};
       },
       120,
       [](const Relaunch& r) {
         // Resumed three rows up, with one continue used; or the level afresh, the block at row 0.
         const std::vector<int> keys = r.state["keysDim"].get<std::vector<int>>();
         const bool pushedBack =
             r.Plain("j") == 1 && keys.size() > 18 && keys[0] == 0 && keys[18] == 1 && r.continuesUsed == 1;
         return Outcome{r.Diamonds() == kDiamonds - 5, pushedBack, r.Diamonds() == kDiamonds};
       }},
      {"first win",
       1,
       {},
       {},
       [](DriverProcess& game) -> std::vector<json> {
         game.Send({{"cmd", "wait"}, {"field", "GameControll.endTurn"}, {"equals", true}, {"timeout", 5}});
         return Shot(game, true);
       },
       150,
       [](const Relaunch& r) {
         return Outcome{r.Diamonds() == kDiamonds + 5,
                        r.Plain("b") == 2 && r.Plain("1") >= 1 && r.Plain("1gotDiamonds") == 1,
                        r.Diamonds() == kDiamonds};
       }},
      {"doubling",
       1,
       {},
       {},
       [](DriverProcess& game) -> std::vector<json> {
         if (!WinLevelOne(game)) return {};
         game.Send(Step(150));  // the video network has its video
         return {Call("ControlEndgame.DoubleRewardButton")};
       },
       150,
       [](const Relaunch& r) {
         // The video is what was paid; the +5 is what it buys, on top of the first win's 5.
         return Outcome{r.Diamonds() == kDiamonds + 10, r.Diamonds() == kDiamonds + 10,
                        r.Diamonds() == kDiamonds + 5 && r.Plain("1gotDiamonds") == 1};
       }},
      {"daily reward",
       2,
       {},
       {},
       [](DriverProcess& game) -> std::vector<json> {
         game.Send(Step(40));
         return {Call("DailyReward.rewardClicked")};
       },
       60,
       [](const Relaunch& r) {
         return Outcome{r.Diamonds() == kDiamonds + 10, r.prefs.contains("_timer"),
                        r.Diamonds() == kDiamonds};
       }},
      {"shop video",
       2,
       {},
       {},
       [](DriverProcess& game) -> std::vector<json> {
         game.Send(Call("Shop.OpenShop"));
         game.Send(Step(240));  // the video network has its video
         return {Call("Shop.WatchAdsForDiamonds")};
       },
       120,
       [](const Relaunch& r) {
         return Outcome{r.Diamonds() == kDiamonds + 5, r.Diamonds() == kDiamonds + 5,
                        r.Diamonds() == kDiamonds};
       }},
  };
  return flows;
}

class PaymentKillTest : public ::testing::TestWithParam<size_t> {
 protected:
  fs::path dir =
      fs::temp_directory_path() / ("bs-pay-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "mapdata1") << OneBlock(4, 1);   // won by one shot at it
    std::ofstream(dir / "levels" / "mapdata2") << OneBlock(0, 50);  // a miss brings it onto the line
    std::ofstream(dir / "levels" / "mapdata3") << OneBlock(4, 1);
    std::ofstream(dir / "levels" / "mapdata4") << OneBlock(4, 1);
    std::ofstream(dir / "levels" / "ball_starting") << "3\n3\n3\n3";
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<std::string> Args(const Flow& flow, int seed) const {
    return {"--driver",   "--online",
            "--scene",    std::to_string(flow.scene),
            "--seed",     std::to_string(seed),
            "--data-dir", (dir / "data").string(),
            "--levels",   (dir / "levels").string()};
  }
  // The stores the flow starts from, past every first-run set-up, kept aside as files.
  void MakeTemplate(const Flow& flow) {
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    DriverProcess game(Args(flow, 0));
    game.Send(Step(2));
    json prefs = flow.prefs, obscured = flow.obscured;
    prefs["already11229"] = 1;
    prefs["already1"] = 1;
    obscured["diamonds"] = kDiamonds;
    ASSERT_EQ(game.Send({{"cmd", "set_prefs"}, {"prefs", prefs}, {"obscured", obscured}}).value("ok", false),
              true);
    game.Send({{"cmd", "quit"}});
    ASSERT_EQ(game.Wait(), 0);
    fs::remove_all(dir / "template");
    fs::copy(dir / "data", dir / "template", fs::copy_options::recursive);
  }
  void FromTemplate() {
    fs::remove_all(dir / "data");
    fs::copy(dir / "template", dir / "data", fs::copy_options::recursive);
  }
};

TEST_P(PaymentKillTest, AKillRightAfterThePayingTapKeepsBothOrNeither) {
  const Flow& flow = Flows()[GetParam()];
  SCOPED_TRACE(flow.name);
  MakeTemplate(flow);
  if (HasFatalFailure()) return;
  std::mt19937 rng(1000 + static_cast<unsigned>(GetParam()));
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int paid = 0, unpaid = 0, inTheCommand = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    FromTemplate();
    {
      DriverProcess game(Args(flow, kill));
      const std::vector<json> tap = flow.reach(game);
      ASSERT_FALSE(tap.empty()) << "the flow never reached its paying tap";
      if (uniform(0, 2) == 0) {
        // Inside the tap's own command: the kill races the game reading and running it.
        ++inTheCommand;
        for (const json& c : tap) game.Post(c);
        usleep(static_cast<useconds_t>(uniform(0, 1500)));
      } else {
        for (const json& c : tap) game.Send(c);
        if (const int frames = uniform(0, flow.laterFrames); frames > 0) game.Send(Step(frames));
        game.Post(Step(1));
        usleep(static_cast<useconds_t>(uniform(0, 300)));
      }
      game.Kill();
    }
    DriverProcess again(Args(flow, kill));
    again.Send(Step(2));
    Relaunch r;
    const json p = again.Send({{"cmd", "prefs"}});
    ASSERT_TRUE(p.contains("prefs")) << "the relaunch did not start";
    r.prefs = p["prefs"];
    r.obscured = p["obscured"];
    r.state = again.Send({{"cmd", "state"}});
    r.continuesUsed =
        again.Send({{"cmd", "get"}, {"field", "CheckGameEndFail.checkWatchedVideos"}}).value("value", 0);
    const Outcome o = flow.read(r);
    EXPECT_EQ(o.paid, o.bought) << "prefs " << r.prefs.dump() << "\nobscured " << r.obscured.dump();
    // Unpaid means untouched.
    EXPECT_TRUE(o.paid || o.before) << r.obscured.dump();
    (o.paid ? paid : unpaid) += 1;
    again.Kill();  // it only read
    if (HasFailure()) break;
  }
  EXPECT_GE(paid, 1) << "no kill came after the payment";
  std::printf("%s: %d kills, %d after the payment, %d before it, %d inside the tap's command\n", flow.name,
              paid + unpaid, paid, unpaid, inTheCommand);
}

INSTANTIATE_TEST_SUITE_P(Flows, PaymentKillTest, ::testing::Range<size_t>(0, Flows().size()),
                         [](const auto& tested) {
                           std::string name = Flows()[tested.param].name;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

}  // namespace
