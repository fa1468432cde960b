// The dim between windows: whatever opens over another window has the dim panel right under it,
// so two cards never stack bare, and the dim goes when no window that wanted it is left.
#include <gtest/gtest.h>

#include <string>

#include "common/PopupWindows.h"
#include "common/WindowNames.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "screen/Helpers.h"
#include "support/MenuFixture.h"

namespace {
using engine::GameObject;

class WindowDimTest : public MenuFixture {
 protected:
  static GameObject* Dim() { return Helpers::instance->panel->gameObject(); }
  static GameObject* Window(const char* name) { return PopupWindows::Find(name); }
  static int At(const GameObject* g) { return g->transform()->GetSiblingIndex(); }
  static bool DimUp() { return Dim()->activeSelf() && Helpers::instance->panel->color.a > 0.5f; }
  // `top` lies on the dim, and the dim on `below`.
  static void ExpectDimBetween(const char* below, const char* top) {
    SCOPED_TRACE(std::string(below) + " under " + top);
    ASSERT_NE(Window(below), nullptr);
    ASSERT_NE(Window(top), nullptr);
    EXPECT_TRUE(PopupWindows::IsOpen(below));
    EXPECT_TRUE(PopupWindows::IsOpen(top));
    EXPECT_TRUE(DimUp());
    EXPECT_EQ(At(Dim()) + 1, At(Window(top)));
    EXPECT_LT(At(Window(below)), At(Dim()));
  }
  // As a button bound by name calls it.
  static void Call(const char* cls, const char* op) {
    engine::ClassInfo* info = engine::Reflection::Find(cls);
    ASSERT_NE(info, nullptr) << cls;
    auto it = info->ops.find(op);
    ASSERT_NE(it, info->ops.end()) << cls << "." << op;
    engine::Behaviour* self = engine::Reflection::Resolve(*info);
    ASSERT_NE(self, nullptr) << cls;
    bool ok = true;
    it->second.call(self, {}, ok);
    ASSERT_TRUE(ok) << cls << "." << op;
  }
};

TEST_F(WindowDimTest, TheShopOpensOverTheDimAndTakesItAwayWhenItCloses) {
  OpenMenu();
  Call("StartGame", "ButtonShop");
  Seconds(1);
  ASSERT_TRUE(PopupWindows::IsOpen(window_names::kShop));
  EXPECT_TRUE(DimUp());
  EXPECT_EQ(At(Dim()) + 1, At(Window(window_names::kShop)));
  Call(window_names::kShop, "CloseShop");
  Seconds(1);
  EXPECT_FALSE(Dim()->activeSelf());
}

TEST_F(WindowDimTest, TheShopFromTheNoDiamondsWindowOverTheBallWindowHasTheDimUnderIt) {
  OpenMenu();
  Call("StartGame", "OpenBallWindow");
  Seconds(1);
  Call(window_names::kBallCustomization, "purchaseXL");  // no diamonds for it
  Seconds(1);
  ExpectDimBetween(window_names::kBallCustomization, window_names::kNoDiamonds);
  Call(window_names::kNoDiamonds, "OpenShopF");
  Seconds(1);
  ExpectDimBetween(window_names::kBallCustomization, window_names::kShop);
  // Back to the ball window as it was opened: on its own, undimmed.
  Call(window_names::kShop, "CloseShop");
  Seconds(1);
  EXPECT_TRUE(PopupWindows::IsOpen(window_names::kBallCustomization));
  EXPECT_FALSE(Dim()->activeSelf());
}

TEST_F(WindowDimTest, OfflineTheNoInternetNoticeLiesOverTheLeaderboardWithTheDimBetween) {
  OpenMenu();
  engine::Application::ForceReachability(0);
  Call("StartGame", "OpenLeaderboards");
  Seconds(1);
  ExpectDimBetween(window_names::kLeaderboard, window_names::kNoInternet);
  // Closing the notice leaves the leaderboard on the dim; closing that clears it.
  Call(window_names::kNoInternet, "CloseWindow");
  Seconds(1);
  EXPECT_TRUE(PopupWindows::IsOpen(window_names::kLeaderboard));
  EXPECT_TRUE(DimUp());
  EXPECT_EQ(At(Dim()) + 1, At(Window(window_names::kLeaderboard)));
  Call(window_names::kLeaderboard, "ButClose");
  Seconds(1);
  EXPECT_FALSE(Dim()->activeSelf());
}

}  // namespace
