// The no-diamonds and no-internet windows against the dim panel and the windows they open over.
#include "../platform/core/EngineFixture.h"
#include "common/GameShapes.h"
#include "common/PopupWindows.h"
#include "common/WindowNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "scenes/WindowLayer.h"
#include "screen/Helpers.h"
#include "windows/NoDiamonds.h"
#include "windows/NoInternet.h"

using engine::GameObject;

namespace {
// Filled in by the scene builder, which has no return value to hand the card over with. It belongs
// to scene 0, so a test must not use it after loading another scene.
GameObject* unlockWindow = nullptr;

// Builds a scene with the window layer and one larger window, then judges the small windows by
// three readings: the dim panel's active flag, the sibling order and the horizontal scale.
class PopupWindowsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::Register(0, "Windows", [] {
      engine::Transform* layer = scenes::BuildWindowLayer(true);
      // The map's unlock offer stands in for any window the small ones open over.
      unlockWindow =
          scenes::WindowCard(layer, "UnlockLevel", {800, 800}, GameShapes::Lock, 0xFFFFFF, "Unlock");
      // Registration under a name is what lets IsOpen find this card later.
      PopupWindows::Register(window_names::kUnlockLevel, unlockWindow);
    });
    engine::SceneManager::LoadScene(0);
    Frames(40);  // the scene's opening fade-out is over
  }
  // Looked up afresh on each call, since the panel belongs to the scene that SetUp loads for each
  // test.
  static GameObject* Dim() { return Helpers::instance->panel->gameObject(); }
  // A higher index lies further in front. Comparing two of them means something only because the
  // windows and the dim panel share a parent.
  static int Order(GameObject* g) { return g->transform()->GetSiblingIndex(); }
  // 0 means closed and 1 fully open; anything between is an animation still running.
  static float ScaleX(GameObject* g) { return g->transform()->localScale().x; }
};

TEST_F(PopupWindowsTest, AloneTheWindowDimsTheSceneAndTakesTheDimAwayWhenItCloses) {
  ASSERT_FALSE(Dim()->activeSelf());
  // Both rounds run in one scene, so the first must leave its window closed and the dim off for
  // the second.
  for (bool internet : {false, true}) {
    SCOPED_TRACE(internet ? "no internet" : "no diamonds");
    GameObject* w = internet ? NoInternet::instance->window : NoDiamonds::instance->window;
    internet ? NoInternet::instance->OpenWindow() : NoDiamonds::instance->OpenWindow();
    // The scale is compared with exactly 1, with no tolerance, so these frames have to cover the
    // whole opening animation.
    Frames(31);
    EXPECT_EQ(ScaleX(w), 1.f);
    EXPECT_TRUE(Dim()->activeSelf());
    EXPECT_GT(Order(w), Order(Dim()));
    EXPECT_TRUE(PopupWindows::IsOpen(internet ? window_names::kNoInternet : window_names::kNoDiamonds));
    internet ? NoInternet::instance->CloseWindow() : NoDiamonds::instance->CloseWindow();
    Frames(31);
    EXPECT_EQ(ScaleX(w), 0.f);
    EXPECT_FALSE(Dim()->activeSelf());
  }
}

// The order is checked twice: unlock offer, dim, small window while both are open, then dim below
// the unlock offer once the small one has closed.
TEST_F(PopupWindowsTest, OverAnotherWindowTheDimLiesBetweenAndClosingBringsTheOtherBack) {
  for (bool internet : {false, true}) {
    SCOPED_TRACE(internet ? "no internet" : "no diamonds");
    // The unlock offer is open over the dim panel.
    Helpers::instance->FadeIn();
    PopupWindows::Open(unlockWindow);
    PopupWindows::BringToFront(unlockWindow);
    Frames(31);
    ASSERT_TRUE(PopupWindows::IsOpen(window_names::kUnlockLevel));

    GameObject* w = internet ? NoInternet::instance->window : NoDiamonds::instance->window;
    internet ? NoInternet::instance->OpenWindow() : NoDiamonds::instance->OpenWindow();
    Frames(31);
    EXPECT_LT(Order(unlockWindow), Order(Dim()));
    EXPECT_LT(Order(Dim()), Order(w));

    internet ? NoInternet::instance->CloseWindow() : NoDiamonds::instance->CloseWindow();
    Frames(31);
    EXPECT_EQ(ScaleX(w), 0.f);
    EXPECT_TRUE(Dim()->activeSelf());  // the unlock offer keeps its dim
    EXPECT_GT(Order(unlockWindow), Order(Dim()));
    EXPECT_EQ(ScaleX(unlockWindow), 1.f);

    // Undoes the set-up above so that the second round also starts with nothing open and no dim.
    PopupWindows::Close(unlockWindow);
    Helpers::instance->FadeOut();
    Frames(31);
  }
}

// Runs the same steps twice: first with nothing underneath, where the dim must go, then over the
// unlock offer, where it must stay and lie behind that window.
TEST_F(PopupWindowsTest, GoingToTheShopLeavesTheDimOnlyForAWindowStillOpen) {
  NoDiamonds::instance->OpenWindow();
  Frames(31);
  NoDiamonds::instance->OpenShopF();
  Frames(31);
  EXPECT_EQ(ScaleX(NoDiamonds::instance->window), 0.f);
  EXPECT_FALSE(Dim()->activeSelf());

  Helpers::instance->FadeIn();
  PopupWindows::Open(unlockWindow);
  Frames(31);
  NoDiamonds::instance->OpenWindow();
  Frames(31);
  NoDiamonds::instance->OpenShopF();
  Frames(31);
  EXPECT_TRUE(Dim()->activeSelf());
  EXPECT_GT(Order(unlockWindow), Order(Dim()));
}

TEST_F(PopupWindowsTest, AWindowOpenedWhileTheDimFadesOutGetsItsDimBack) {
  NoInternet::instance->OpenWindow();
  Frames(31);
  NoInternet::instance->CloseWindow();
  // Ten frames is well short of the 31 the other tests allow for a close, so the next window opens
  // in the middle of the fade.
  Frames(10);  // the dim is on its way out
  ASSERT_TRUE(Dim()->activeSelf());
  NoDiamonds::instance->OpenWindow();
  // Waits long enough for the first fade-out to have run its course; if it were still pending, it
  // would switch the panel off under the new window.
  Frames(60);
  EXPECT_TRUE(Dim()->activeSelf());
  // The active flag alone would also hold for a panel left nearly transparent, so the opacity is
  // checked too.
  EXPECT_GT(Helpers::instance->panel->color.a, 0.7f);
}

// The shop is not registered in this scene. A name without a window must read as closed, and
// bringing it to the front must do no harm, so callers need not know which scene they are in.
TEST_F(PopupWindowsTest, WindowsOfTheOtherSceneCountAsClosed) {
  EXPECT_TRUE(PopupWindows::IsClosed(window_names::kShop));
  EXPECT_FALSE(PopupWindows::IsOpen(window_names::kShop));
  PopupWindows::BringToFront(window_names::kShop);  // nothing to bring
  // A window goes from the list with its scene.
  engine::SceneManager::Register(1, "Empty", [] {});
  engine::SceneManager::LoadScene(1);
  Frames(1);
  // Find must give null here and not a pointer to a window that went with the old scene.
  EXPECT_EQ(PopupWindows::Find(window_names::kNoDiamonds), nullptr);
  EXPECT_TRUE(PopupWindows::All().empty());
}
}  // namespace
