// The menu's windows as a player sees them: no caption or button sits on another, and each stays
// inside its window's card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/PopupWindows.h"
#include "common/SceneIndex.h"
#include "common/Services.h"
#include "common/WindowNames.h"
#include "level/GameControll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GetTime.h"
#include "shop/Shop.h"
#include "support/MenuFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;

// A named rectangle; the name serves the failure messages.
struct Box {
  std::string name;
  Rect rect;  // in the window's space
};

// Shifts the object's own rectangle by its local position, which gives its place in the parent's
// space. A rectangle from -50 to 50 at x = 120 becomes 70 to 170. Scale and rotation are not
// applied.
Rect InParent(const GameObject* g) {
  const engine::RectTransform* rt = engine::RectTransform::Of(g);
  Rect r = rt->rect();
  const engine::Vector3 at = g->transform()->localPosition();
  return {r.xMin + at.x, r.yMin + at.y, r.xMax + at.x, r.yMax + at.y};
}

// The comparisons are strict, so boxes that only share an edge, such as 0 to 100 and 100 to 200,
// do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// The captions and buttons placed straight on the window, as they stand now.
std::vector<Box> Controls(const GameObject* window) {
  std::vector<Box> boxes;
  for (int i = 0; i < window->transform()->childCount(); ++i) {
    GameObject* c = window->transform()->GetChild(i)->gameObject();
    // Looks at the child's own active flag, not at its parents', so a window can be measured
    // without being opened.
    if (!c->activeSelf() || !engine::RectTransform::Of(c)) continue;
    // Other children, such as plain pictures, are left out because controls may lie on top of
    // them. A button's own caption is one level deeper and is not collected either, so it does not
    // count as overlapping its button.
    if (c->GetComponent<engine::ui::Text>() || c->GetComponent<engine::ui::Button>())
      boxes.push_back({c->name(), InParent(c)});
  }
  return boxes;
}

// Every button below `g` (inactive and hidden ones too), depth first.
void Buttons(GameObject* g, std::vector<engine::ui::Button*>& out) {
  if (auto* b = g->GetComponent<engine::ui::Button>()) out.push_back(b);
  for (int i = 0; i < g->transform()->childCount(); ++i)
    Buttons(g->transform()->GetChild(i)->gameObject(), out);
}

// Each caption of these buttons, measured in its font, fits the width of its label.
void ExpectOneLineCaptions(const std::vector<engine::ui::Button*>& buttons) {
  for (engine::ui::Button* b : buttons) {
    engine::Transform* label = b->transform()->Find("Label");
    auto* text = label ? label->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    // Buttons without a "Label" child, or with an empty caption, have nothing to measure.
    if (!text || text->text.empty()) continue;
    int w = 0, h = 0;
    // A failed measurement ends this helper only; the calling test records the failure and carries
    // on. Callers check first that a font is available.
    ASSERT_TRUE(engine::TextRasterizer::Measure(text->text, text->fontSize, text->fontStyle, w, h));
    EXPECT_LE(static_cast<float>(w), engine::RectTransform::Of(label->gameObject())->rect().width())
        << b->gameObject()->name() << " \"" << text->text << "\" wraps";
  }
}

// Each caption placed on a picture that keeps its shape's proportions fits the picture as drawn.
void ExpectCaptionsInsideTheirPictures(GameObject* g) {
  for (int i = 0; i < g->transform()->childCount(); ++i) {
    GameObject* c = g->transform()->GetChild(i)->gameObject();
    // Goes down before the checks, so that deeper captions are reached even when this child is
    // skipped below.
    ExpectCaptionsInsideTheirPictures(c);
    auto* text = c->GetComponent<engine::ui::Text>();
    auto* picture = g->GetComponent<engine::ui::Image>();
    if (!text || text->text.empty() || !picture || !picture->preserveAspect || !picture->sprite) continue;
    const engine::Vector2 box = engine::RectTransform::Of(g)->rect().size();
    const engine::Vector2 art = picture->sprite->rectSize();
    // Keeping its proportions, the picture may fill only part of its box. A 200 by 100 picture in
    // a 300 by 100 box is drawn min(300, 100 * 200 / 100) = 200 wide, so a caption 220 wide fails
    // although it fits the box.
    const float drawnWidth = std::min(box.x, box.y * art.x / art.y);
    int w = 0, h = 0;
    ASSERT_TRUE(engine::TextRasterizer::Measure(text->text, text->fontSize, text->fontStyle, w, h));
    EXPECT_LE(static_cast<float>(w), drawnWidth)
        << g->name() << "/" << c->name() << " \"" << text->text << "\" spills over its picture";
  }
}

class WindowLayoutTest : public MenuFixture {
 protected:
  // Every button of `scene` (level 1 for the level scene), once the scene has settled.
  static std::vector<engine::ui::Button*> ButtonsOfScene(int scene) {
    GameControll::levelPlaying = 1;
    engine::SceneManager::LoadScene(scene);
    Seconds(0.6f);
    std::vector<engine::ui::Button*> buttons;
    for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      Buttons(root, buttons);
    return buttons;
  }
};

TEST_F(WindowLayoutTest, CaptionsAndButtonsKeepClearOfEachOtherInsideTheirCard) {
  OpenMenu();
  using namespace window_names;
  for (const char* name : {kLeaderboard, kShop, kBallCustomization, kNoInternet, kNoDiamonds, kOutGame}) {
    SCOPED_TRACE(name);
    GameObject* window = PopupWindows::Find(name);
    ASSERT_NE(window, nullptr);
    // The window's own rectangle is in the same space as the boxes InParent returns for its direct
    // children, so they can be compared without conversion.
    const Rect card = engine::RectTransform::Of(window)->rect();
    const std::vector<Box> boxes = Controls(window);
    // Keeps the loops below from passing on a window where no controls were found.
    EXPECT_GE(boxes.size(), 2u);
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Rect& r = boxes[i].rect;
      // Touching the card's edge is allowed.
      EXPECT_TRUE(r.xMin >= card.xMin && r.xMax <= card.xMax && r.yMin >= card.yMin && r.yMax <= card.yMax)
          << boxes[i].name << " leaves the card";
      // Starts after i, so each pair is compared once and no box is compared with itself.
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(Overlap(r, boxes[j].rect)) << boxes[i].name << " overlaps " << boxes[j].name;
    }
  }
}

// A button keeps a finger's breadth of room from every other control of its window: the
// leaderboards' retry button sat a few units under its new-name button and over the board's title.
TEST_F(WindowLayoutTest, ButtonsKeepClearOfTheControlsAroundThem) {
  constexpr float kRoom = 12;
  OpenMenu();
  using namespace window_names;
  for (const char* name : {kLeaderboard, kShop, kBallCustomization, kNoInternet, kNoDiamonds, kOutGame}) {
    SCOPED_TRACE(name);
    GameObject* window = PopupWindows::Find(name);
    ASSERT_NE(window, nullptr);
    const std::vector<Box> boxes = Controls(window);
    for (const Box& b : boxes) {
      if (!window->transform()->Find(b.name)->gameObject()->GetComponent<engine::ui::Button>()) continue;
      const Rect room{b.rect.xMin - kRoom, b.rect.yMin - kRoom, b.rect.xMax + kRoom, b.rect.yMax + kRoom};
      for (const Box& other : boxes) {
        if (&other == &b) continue;
        EXPECT_FALSE(Overlap(room, other.rect)) << b.name << " crowds " << other.name;
      }
    }
  }
}

TEST_F(WindowLayoutTest, EveryButtonCaptionFitsOnOneLine) {
  if (!engine::TextRasterizer::fontAvailable()) GTEST_SKIP() << "no font to measure with";
  for (int scene : {SceneIndex::kMenu, SceneIndex::kLevel}) {
    SCOPED_TRACE(scene);
    const std::vector<engine::ui::Button*> buttons = ButtonsOfScene(scene);
    EXPECT_GE(buttons.size(), 20u);
    ExpectOneLineCaptions(buttons);
  }
}

TEST_F(WindowLayoutTest, CaptionsOnPicturesStayInsideThem) {
  if (!engine::TextRasterizer::fontAvailable()) GTEST_SKIP() << "no font to measure with";
  for (int scene : {SceneIndex::kStart, SceneIndex::kMenu}) {
    SCOPED_TRACE(scene);
    engine::SceneManager::LoadScene(scene);  // the first scene goes on to the level scene
    Seconds(0.6f);
    // The roots are asked for after the wait, so the pass that loads the first scene walks
    // whichever scene is active by then.
    for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      ExpectCaptionsInsideTheirPictures(root);
  }
  GameObject* promotion = At("MoreAppController");  // kept from the first scene
  ASSERT_NE(promotion, nullptr);
  ExpectCaptionsInsideTheirPictures(promotion);
}

// The shop's column (the video offer, the daily reward and the first wins' tip) shows whole in its
// view: its last card was cut off at the bottom edge, as if there were more to scroll to.
TEST_F(WindowLayoutTest, TheShopsColumnShowsWholeInItsView) {
  OpenMenu();
  ASSERT_NE(Shop::instance, nullptr);
  Services::Time().isError = false;  // the time service answered: the daily reward shows too
  Shop::instance->OpenShop();
  Seconds(1);
  GameObject* view = At("Helpers/Shop/Viewport");
  ASSERT_NE(view, nullptr);
  const Rect shown = engine::RectTransform::Of(view)->rect();
  engine::RectTransform* content = Shop::instance->content;
  ASSERT_NE(content, nullptr);
  int cards = 0;
  for (engine::Transform* child : content->transform()->children()) {
    if (!child->gameObject()->activeSelf()) continue;
    ++cards;
    SCOPED_TRACE(child->gameObject()->name());
    // In the view's space: the card's place in the content, which hangs from the view's top edge.
    const Rect card = InParent(child->gameObject());
    const float top = content->transform()->localPosition().y + card.yMax;
    const float bottom = content->transform()->localPosition().y + card.yMin;
    EXPECT_LE(top, shown.yMax + 0.5f);
    EXPECT_GE(bottom, shown.yMin - 0.5f) << "cut by the view's bottom edge";
  }
  EXPECT_EQ(cards, 3);
}

// A button's caption, measured in its font and centred in its label, starts clear of the icon
// beside it: a wide caption ran into its icon ("SHOP" into its cart, "+5  Watch" into the video).
TEST_F(WindowLayoutTest, EveryButtonCaptionKeepsClearOfItsIcon) {
  if (!engine::TextRasterizer::fontAvailable()) GTEST_SKIP() << "no font to measure with";
  for (int scene : {SceneIndex::kMenu, SceneIndex::kLevel}) {
    SCOPED_TRACE(scene);
    const std::vector<engine::ui::Button*> buttons = ButtonsOfScene(scene);
    int checked = 0;
    for (engine::ui::Button* b : buttons) {
      engine::Transform* label = b->transform()->Find("Label");
      engine::Transform* icon = b->transform()->Find("Icon");
      auto* text = label ? label->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
      if (!text || text->text.empty() || !icon) continue;
      const Rect box = InParent(label->gameObject()), art = InParent(icon->gameObject());
      if (art.yMax <= box.yMin || box.yMax <= art.yMin) continue;  // the icon stands above the caption
      int w = 0, h = 0;
      ASSERT_TRUE(engine::TextRasterizer::Measure(text->text, text->fontSize, text->fontStyle, w, h));
      const float left = (box.xMin + box.xMax) / 2 - static_cast<float>(w) / 2;
      const float gap = left - art.xMax;
      ++checked;
      EXPECT_GE(gap, 12.f) << b->gameObject()->name() << " \"" << text->text << "\" is " << gap
                           << " from its icon";
    }
    EXPECT_GE(checked, 5);
  }
}

}  // namespace
