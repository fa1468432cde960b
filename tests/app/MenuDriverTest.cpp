// The driver's view of the level map: the "menu" part of `state` and the `scroll` command.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/MenuCommands.h"
#include "app/StateCommands.h"
#include "common/DataString.h"
#include "common/SceneIndex.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "support/LevelSceneFixture.h"

using nlohmann::json;

namespace {

// Runs the driver in this process: each command goes through Driver::HandleLine as a JSON line and
// the reply is parsed back, so no game binary is started.
class MenuDriverTest : public LevelSceneTest {
 protected:
  // The base fixture is set up first, then the command groups are registered, since the tests send
  // `state`, `scroll` and `set_prefs`. The stepper makes one driver frame a sixtieth of a second,
  // so 30 frames are half a second.
  void SetUp() override {
    LevelSceneTest::SetUp();
    app::Driver::RegisterBuiltins();
    app::RegisterStateCommands();
    app::RegisterMenuCommands();
    app::Driver::SetFrameStepper([] { engine::Engine::Step(1.f / 60.f); });
  }
  static json Send(const json& command) { return json::parse(app::Driver::HandleLine(command.dump())); }
  static json Menu() { return Send({{"cmd", "state"}})["menu"]; }
  // Gives a pointer into `menu`, or null when the map shows no button for that level. The pointer
  // lives only as long as that json does and is invalid once `menu` is assigned again, so never
  // pass a temporary such as Menu() directly.
  static const json* ButtonOf(const json& menu, int level) {
    for (const json& b : menu["buttons"])
      if (b["level"] == level) return &b;
    return nullptr;
  }
};

TEST_F(MenuDriverTest, StateShowsTheMapAndScrollDragsIt) {
  for (int n = 1; n <= 300; ++n) WriteLevel(n, "1.1");
  engine::PlayerPrefs::SetInt(DataString::levelUnlock, 12);
  engine::PlayerPrefs::SetInt(DataString::LevelKey(11), 2);
  engine::ObscuredPrefs::SetInt(DataString::diamonds, 80);
  EXPECT_EQ(Send({{"cmd", "scroll"}, {"dy", 100}})["error"], "no level map in this scene");
  ASSERT_TRUE(Send({{"cmd", "load_scene"}, {"index", SceneIndex::kMenu}})["ok"]);
  Send({{"cmd", "step"}, {"frames", 2}});

  json menu = Menu();
  ASSERT_TRUE(menu.is_object());
  EXPECT_EQ(menu["levelUnlock"], 12);
  EXPECT_EQ(menu["diamonds"], 80);
  // A balance set from outside shows on the menu's label at once.
  ASSERT_TRUE(Send({{"cmd", "set_prefs"}, {"obscured", {{"diamonds", 95}}}})["ok"]);
  EXPECT_EQ(Send({{"cmd", "ui"}, {"path", "Canvas/TopBar/Diamonds/Count"}})["text"], "95");
  // Puts the balance back to 80. `menu` is a copy taken before both changes, so the checks below
  // still read the map as it first appeared.
  ASSERT_TRUE(Send({{"cmd", "set_prefs"}, {"obscured", {{"diamonds", 80}}}})["ok"]);
  EXPECT_EQ(menu["backStatus"], 0);
  const float h = menu["rowHeight"].get<float>();
  EXPECT_GT(h, 0);
  // A row holds five levels, row 0 being 1 to 5, so level 12 is in row 2. An offset of one row
  // height puts row 1 at the top, which leaves the row before the frontier in view.
  EXPECT_FLOAT_EQ(menu["frontierOffset"].get<float>(), h);
  EXPECT_FLOAT_EQ(menu["scroll"].get<float>(), h);
  EXPECT_EQ(ButtonOf(menu, 5), nullptr) << "row 0 lies above the map";
  // Level 12 is the highest unlocked. Level 13 is locked yet can be pressed, because it is the one
  // on offer; 14 is locked and cannot. The two stars of level 11 come from the LevelKey value
  // stored above.
  struct Case {
    int level;
    bool locked, frontier, next, interactable;
    int stars;
  } cases[] = {{11, false, false, false, true, 2},
               {12, false, true, false, true, 0},
               {13, true, false, true, true, 0},
               {14, true, false, false, false, 0}};
  for (const Case& c : cases) {
    const json* b = ButtonOf(menu, c.level);
    ASSERT_NE(b, nullptr) << c.level;
    EXPECT_EQ((*b)["locked"], c.locked) << c.level;
    EXPECT_EQ((*b)["frontier"], c.frontier) << c.level;
    EXPECT_EQ((*b)["next"], c.next) << c.level;
    EXPECT_EQ((*b)["interactable"], c.interactable) << c.level;
    EXPECT_EQ((*b)["stars"], c.stars) << c.level;
  }
  // The path and the point are the button's: a tap there opens the unlock offer.
  const json* next = ButtonOf(menu, 13);
  ASSERT_TRUE(Send({{"cmd", "tap"}, {"path", (*next)["path"]}})["ok"]);
  Send({{"cmd", "step"}, {"frames", 40}});
  EXPECT_EQ(Send({{"cmd", "state"}})["windows"]["UnlockLevel"], true);
  Send({{"cmd", "call"}, {"op", "UnlockLevel.CloseWindow"}});
  Send({{"cmd", "step"}, {"frames", 40}});

  // The drag is spread over several frames, and the map may lag the 240 asked for by up to 40
  // units.
  json r = Send({{"cmd", "scroll"}, {"dy", 240}});
  ASSERT_TRUE(r["ok"]) << r.dump();
  EXPECT_GT(r["frames"].get<int>(), 1);
  const float released = r["scroll"].get<float>();
  EXPECT_GT(released, h + 200) << "the finger moved the map by about its own way";
  Send({{"cmd", "step"}, {"frames", 30}});
  menu = Menu();
  const float glided = menu["scroll"].get<float>();
  EXPECT_GT(glided, released) << "and it glides on";
  // The buttons are those of the rows in view now.
  const int firstRow = static_cast<int>(glided / h);
  // With glided / h at 3.4, firstRow is 3, which holds levels 16 to 20: level 20 must have a
  // button, while level 11, the first of the row above, must not.
  EXPECT_NE(ButtonOf(menu, 5 * firstRow + 5), nullptr) << glided;
  EXPECT_EQ(ButtonOf(menu, 5 * firstRow - 4), nullptr) << glided;

  // A drag as short as 4 and a distance that is not a number are both refused with a reply.
  EXPECT_FALSE(Send({{"cmd", "scroll"}, {"dy", 4}})["ok"]);
  EXPECT_FALSE(Send({{"cmd", "scroll"}, {"dy", "far"}})["ok"]);
}

}  // namespace
