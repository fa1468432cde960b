// The dim between windows: whatever opens over another window has the dim panel right under it,
// so two cards never stack bare, and the dim goes when no window that wanted it is left.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/PopupWindows.h"
#include "common/Wallet.h"
#include "common/WindowNames.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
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
  // Back to the ball window as it was opened: on the dim, which goes with it.
  Call(window_names::kShop, "CloseShop");
  Seconds(1);
  EXPECT_TRUE(PopupWindows::IsOpen(window_names::kBallCustomization));
  EXPECT_TRUE(DimUp());
  EXPECT_EQ(At(Dim()) + 1, At(Window(window_names::kBallCustomization)));
  Call(window_names::kBallCustomization, "CloseWindow");
  Seconds(1);
  EXPECT_FALSE(Dim()->activeSelf());
}

// The ball window covers the map but not the bars above and below it: they dim as under the shop.
TEST_F(WindowDimTest, TheBallWindowOpensOverTheDimAndTakesItAwayWhenItCloses) {
  OpenMenu();
  Call("StartGame", "ButtonBallCustomization");
  Seconds(1);
  ASSERT_TRUE(PopupWindows::IsOpen(window_names::kBallCustomization));
  EXPECT_TRUE(DimUp());
  EXPECT_EQ(At(Dim()) + 1, At(Window(window_names::kBallCustomization)));
  Call(window_names::kBallCustomization, "CloseWindow");
  Seconds(1);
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

// An offer card is no window of its own but a card inside the ball window: it brings its own dim
// over the sizes page, which takes every tap meant for the rows beneath, and goes with the card
// whichever way the card goes.
TEST_F(WindowDimTest, ASizeOfferCardHasTheDimBetweenItAndTheSizesPageUntilItGoes) {
  static const auto back = [] {
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
  };
  const struct {
    const char* how;
    std::function<void(const std::string& ball)> close;
  } kClosings[] = {
      {"its close button", [](const std::string& ball) { Tap(ball + "/windowXL/ButtonClose"); }},
      {"the back key", [](const std::string&) { back(); }},
      {"the ball window closing",
       [](const std::string&) { PopupWindows::Close(Window(window_names::kBallCustomization)); }},
      // Last: the size is owned after it.
      {"buying the size",
       [](const std::string& ball) {
         Wallet::Set(1000);
         Tap(ball + "/windowXL/ButtonBuy");
       }},
  };
  for (const auto& c : kClosings) {
    SCOPED_TRACE(c.how);
    OpenMenu();
    Tap("Canvas/BottomBar/ButtonBallCustomization");
    Seconds(1);
    ASSERT_TRUE(PopupWindows::IsOpen(window_names::kBallCustomization));
    const std::string ball = Window(window_names::kBallCustomization)->Path();
    Tap(ball + "/menuWindow/ButtonSizes");
    Seconds(1);
    Tap(ball + "/sizesWindows/buyXL");
    Seconds(1);
    GameObject* offer = engine::GameObject::FindByPath(ball + "/windowXL");
    GameObject* dim = engine::GameObject::FindByPath(ball + "/OfferDim");
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(dim, nullptr) << "no dim under the offer card";
    ASSERT_EQ(offer->transform()->localScale().x, 1.f);
    EXPECT_TRUE(dim->activeSelf());
    EXPECT_GT(dim->GetComponent<engine::ui::Image>()->color.a, 0.5f);
    EXPECT_EQ(At(dim) + 1, At(offer));
    EXPECT_LT(At(engine::GameObject::FindByPath(ball + "/sizesWindows")), At(dim));
    // The rows and the window's own back button lie under the dim.
    for (const char* beneath : {"/sizesWindows/SizeXL", "/sizesWindows/buyL", "/ButtonClose"}) {
      std::string error;
      EXPECT_FALSE(engine::EventSystem::Tap(engine::GameObject::FindByPath(ball + beneath), error))
          << beneath << " takes a tap";
    }
    c.close(ball);
    Seconds(1);
    EXPECT_EQ(offer->transform()->localScale().x, 0.f);
    EXPECT_FALSE(dim->activeSelf());
    if (!PopupWindows::IsOpen(window_names::kBallCustomization)) continue;
    Tap(ball + "/ButtonClose");  // usable again
    Seconds(1);
    EXPECT_EQ(engine::GameObject::FindByPath(ball + "/menuWindow")->transform()->localScale().x, 1.f);
  }
}

}  // namespace
