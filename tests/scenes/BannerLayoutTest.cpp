// The banner strip along the bottom of the screen, on every screen shape the game meets, and what
// the scenes keep out of it: the level's aiming controls stand between the board and the strip,
// the menu's bottom bar has its buttons and captions above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/SceneIndex.h"
#include "level/GameControll.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/AdLayout.h"
#include "platform/services/AdSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/LevelLayout.h"
#include "services/GoogleAdsManager2.h"
#include "services/Vesk_AdManager2.h"
#include "support/ScreenShapeFixture.h"

namespace {
using engine::GameObject;
using engine::Rect;

const ScreenShape kScreens[] = {
    {"9:16 phone", 1080, 1920}, {"9:19.5 phone", 1080, 2340},   {"the default window", 540, 960},
    {"3:4 window", 600, 800},   {"landscape window", 960, 540},
};

struct Box {
  std::string path;
  Rect rect;  // screen pixels from the bottom left
};

Rect OnScreen(const GameObject* g) {
  const auto* canvas = GameObject::FindByPath("Canvas")->GetComponent<engine::ui::Canvas>();
  const Rect local = engine::RectTransform::Of(g)->rect();
  const auto a = canvas->LocalToPixel(g, local.min()), b = canvas->LocalToPixel(g, local.max());
  if (!a || !b) return {};
  const float h = static_cast<float>(engine::Screen::height());
  return {std::min(a->x, b->x), h - std::max(a->y, b->y), std::max(a->x, b->x), h - std::min(a->y, b->y)};
}

// What is drawn of `g` and below it.
void Drawn(const GameObject* g, std::vector<Box>& out) {
  if (!g->activeInHierarchy()) return;
  if (g->GetComponent<engine::ui::Graphic>()) out.push_back({g->Path(), OnScreen(g)});
  for (int i = 0; i < g->transform()->childCount(); ++i)
    Drawn(g->transform()->GetChild(i)->gameObject(), out);
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

float ScreenY(float worldY) { return engine::Camera::main()->WorldToScreenPoint({0, worldY, 0}).y; }

class BannerLayoutTest : public ScreenShapeFixture {
 protected:
  static void Open(int scene, const ScreenShape& s) {
    OpenOn(scene, s, [] { Frames(3); });
  }
  static void ExpectClearOfTheBanner(const std::vector<Box>& boxes) {
    const engine::AdLayout layout = engine::AdLayout::For(engine::Screen::width(), engine::Screen::height());
    for (const Box& b : boxes) {
      EXPECT_FALSE(Overlap(b.rect, layout.banner)) << b.path << " lies under the banner";
      EXPECT_GE(b.rect.yMin, 0) << b.path << " is cut off by the bottom of the screen";
    }
  }
};

TEST_F(BannerLayoutTest, TheLevelsBottomControlsStandBetweenTheBoardAndTheBanner) {
  for (const ScreenShape& s : kScreens) {
    SCOPED_TRACE(s.name);
    GameControll::levelPlaying = 6;
    Open(SceneIndex::kLevel, s);
    GameControll* g = GameControll::instane;
    ASSERT_NE(g, nullptr);
    // The recall takes the aiming controls' place while a volley flies.
    g->groupBallComeBack->SetActive(true);
    std::vector<Box> controls;
    Drawn(g->groupShootBall, controls);
    Drawn(g->groupBallComeBack, controls);
    ASSERT_GE(controls.size(), 3u);
    ExpectClearOfTheBanner(controls);

    // Nothing of the board is crowded: the controls stay under the lowest end of its side walls,
    // and its roof stays in sight below the top bar.
    const GameObject* wall = GameObject::FindByPath("Board/wallRight");
    ASSERT_NE(wall, nullptr);
    const float wallBottom =
        wall->transform()->position().y - wall->GetComponent<engine::BoxCollider2D>()->size().y / 2;
    for (const Box& b : controls)
      EXPECT_LT(b.rect.yMax, ScreenY(wallBottom)) << b.path << " runs into the board";
    EXPECT_LT(ScreenY(layout::kRoofBottom), OnScreen(GameObject::FindByPath("Canvas/TopBar")).yMin);
  }
  // The start-up router's banner shares the in-game service's strip: both ask for the bottom.
  ASSERT_NE(Vesk_AdManager2::ads, nullptr);
  EXPECT_EQ(Vesk_AdManager2::ads->googleAdsManager2->BannerPosition, engine::AdPosition::Bottom);
}

TEST_F(BannerLayoutTest, TheMenusBottomBarShowsEveryButtonAndCaptionAboveTheBanner) {
  for (const ScreenShape& s : kScreens) {
    SCOPED_TRACE(s.name);
    Open(SceneIndex::kMenu, s);
    const GameObject* bar = GameObject::FindByPath("Canvas/BottomBar");
    ASSERT_NE(bar, nullptr);
    // The bar's own colour runs on behind the banner; what stands on it does not.
    std::vector<Box> parts;
    for (int i = 0; i < bar->transform()->childCount(); ++i)
      Drawn(bar->transform()->GetChild(i)->gameObject(), parts);
    ASSERT_GE(parts.size(), 12u);
    ExpectClearOfTheBanner(parts);
  }
}

}  // namespace
