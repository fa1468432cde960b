// What the screen shows on every shape the game meets, from a 3:4 tablet to 9:21 phones and
// landscape windows, read from the drawn frame: the board's side walls run whole from floor to
// roof, a laser beam shows along its whole line, and a leaderboard row holds its longest name on
// one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/Palette.h"
#include "common/SceneIndex.h"
#include "level/BoardGrid.h"
#include "level/GameControll.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/ScreenShake.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/LevelLayout.h"
#include "scenes/PiecePrefabs.h"
#include "services/LeaderboardWindow.h"
#include "support/ScreenShapeFixture.h"

namespace {
using engine::GameObject;

const ScreenShape kScreens[] = {
    {"9:16", 540, 960},   {"9:19.5", 720, 1560}, {"9:21", 1080, 2520}, {"3:4", 768, 1024},
    {"square", 960, 960}, {"16:9", 1280, 720},   {"21:9", 1680, 720},  {"9:16 large", 1080, 1920},
};

class ScreenShapeLayoutTest : public ScreenShapeFixture {
 protected:
  static void Open(int scene, const ScreenShape& s) {
    OpenOn(scene, s, [] { Seconds(2); });  // the scene's fade-in is over
  }
  static engine::Image Frame() {
    engine::Image img;
    std::string error;
    EXPECT_TRUE(engine::RenderSystem::Capture(img, error)) << error;
    return img;
  }
};

bool Near(const uint8_t* p, unsigned hex) {
  const engine::Color32 c = engine::Color::Hex(hex).ToColor32();
  return std::abs(p[0] - c.r) <= 12 && std::abs(p[1] - c.g) <= 12 && std::abs(p[2] - c.b) <= 12;
}

TEST_F(ScreenShapeLayoutTest, BothSideWallsAreDrawnAsThinRailsFromTheFloorToTheRoof) {
  for (const ScreenShape& s : kScreens) {
    SCOPED_TRACE(s.name);
    GameControll::levelPlaying = 1;
    Open(SceneIndex::kLevel, s);
    const engine::Image img = Frame();
    ASSERT_FALSE(img.Empty());
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float ppu = cam->pixelsPerUnit();
    for (const char* path : {"Board/wallLeft/rail", "Board/wallRight/rail"}) {
      SCOPED_TRACE(path);
      const GameObject* rail = GameObject::FindByPath(path);
      ASSERT_NE(rail, nullptr);
      const float x = rail->transform()->position().x;
      const int px = static_cast<int>(std::lround(cam->WorldToScreenPoint({x, 0, 0}).x));
      ASSERT_GT(px, 2);
      ASSERT_LT(px, img.width - 3);
      // Down its whole length, a little inside the floor and roof lines, the rail shows.
      const float bottom = layout::kFloorTop + 0.3f, top = layout::kRoofBottom - 0.3f;
      for (int i = 0; i <= 10; ++i) {
        const float y = bottom + (top - bottom) * static_cast<float>(i) / 10;
        const int py = img.height - 1 - static_cast<int>(std::lround(cam->WorldToScreenPoint({x, y, 0}).y));
        EXPECT_TRUE(Near(img.Pixel(px, py), palette::kWall)) << "no rail at y " << y;
        // ...and it stays a rail: a wall's width away on either side lies the board or the screen.
        const int off = static_cast<int>(std::ceil(0.3f * ppu)) + 2;
        for (int side : {-1, 1}) {
          const int qx = px + side * off;
          if (qx < 0 || qx >= img.width) continue;
          EXPECT_FALSE(Near(img.Pixel(qx, py), palette::kWall)) << "the rail is thick at y " << y;
        }
      }
    }
  }
}

// The row beam is drawn along its line, the column beam is the same picture turned a quarter
// turn: drawn unturned, its bright core would show as a short block at the middle of the column.
TEST_F(ScreenShapeLayoutTest, LaserBeamsAreLitAlongTheirWholeLineAndStayThin) {
  // Where a beam's core is: the laser's cyan at least, lifted towards white while it flares.
  // The halo around it is far dimmer.
  const auto lit = [](const uint8_t* p) {
    const engine::Color32 c = engine::Color::Hex(palette::kLaser).ToColor32();
    return p[1] >= c.g - 40 && p[2] >= c.b - 40;
  };
  for (const ScreenShape& s : kScreens) {
    SCOPED_TRACE(s.name);
    GameControll::levelPlaying = 1;
    Open(SceneIndex::kLevel, s);
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
    ASSERT_NE(pools, nullptr);
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float ppu = cam->pixelsPerUnit();
    for (bool vertical : {false, true}) {
      SCOPED_TRACE(vertical ? "column beam" : "row beam");
      // Fired as a laser fires it, screen shake and all, off-centre as most lasers stand, down a
      // column and along a row where level 1 has no block: a block the beam strikes flashes a
      // bright rim and breaks, and its edge lies just where the probe beside the core looks.
      const engine::Vector3 at =
          vertical ? engine::Vector3{-3, BoardGrid::kColumnBandY, 0} : engine::Vector3{0, 2.59f, 0};
      const float length = vertical ? scenes::kColumnBeamLength : scenes::kRowBeamLength;
      engine::GameObject* beam =
          (vertical ? pools->effectLazerVerticalPooler : pools->effectLazerHorizontalPooler)
              ->GetPooledObject();
      ASSERT_NE(beam, nullptr);
      beam->transform()->SetPosition(at);
      beam->SetActive(true);
      ScreenShake::Kick(ScreenShake::kLaser);
      // Each frame of the flare lands the beam's edges somewhere else on the pixel grid.
      for (int frame = 1; frame <= 7; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Frames(1);
        const engine::Image img = Frame();
        ASSERT_FALSE(img.Empty());
        const auto pixel = [&](float along, float across) {
          const engine::Vector3 w = vertical ? engine::Vector3{at.x + across, at.y + along, 0}
                                             : engine::Vector3{at.x + along, at.y + across, 0};
          const engine::Vector3 sp = cam->WorldToScreenPoint(w);
          const int px = static_cast<int>(std::lround(sp.x));
          const int py = img.height - 1 - static_cast<int>(std::lround(sp.y));
          return img.Pixel(std::clamp(px, 0, img.width - 1), std::clamp(py, 0, img.height - 1));
        };
        // The shake moves the core off its line by up to its own width: look a little to
        // either side of the line for it.
        const auto litNear = [&](float along) {
          for (float across = -0.12f; across <= 0.12f; across += 0.5f / ppu)
            if (lit(pixel(along, across))) return true;
          return false;
        };
        for (int i = -8; i <= 8; ++i) {
          const float along = length * 0.4f * static_cast<float>(i) / 8;
          EXPECT_TRUE(litNear(along)) << "the beam is dark " << along << " along its line";
          // Half a board cell to either side, between two rows of blocks, lies past the core.
          for (float side : {-0.5f, 0.5f})
            EXPECT_FALSE(lit(pixel(along, side))) << "the beam is thick " << along << " along its line";
        }
      }
      beam->SetActive(false);
    }
  }
}

// The longest name the service takes (24 characters) in the widest letters, and the largest
// scores: each row stays one line inside its own box, the score beside the name, never on it.
TEST_F(ScreenShapeLayoutTest, LeaderboardRowsHoldTheLongestNameOnOneLine) {
  if (!engine::TextRasterizer::fontAvailable()) GTEST_SKIP() << "no font to measure with";
  const std::string longest(24, 'W');
  for (const ScreenShape& s : kScreens) {
    SCOPED_TRACE(s.name);
    Open(SceneIndex::kMenu, s);
    LeaderboardWindow* w = LeaderboardWindow::instance;
    ASSERT_NE(w, nullptr);
    w->Open();
    Seconds(1);
    for (auto* rows : {&w->levelRows, &w->starsRows}) {
      ASSERT_EQ(rows->size(), static_cast<size_t>(LeaderboardWindow::kTop) + 1);
      for (size_t i = 0; i < rows->size(); ++i) (*rows)[i]->text = std::to_string(i + 1) + ".  " + longest;
    }
    for (auto* scores : {&w->levelScores, &w->starsScores})
      for (engine::ui::Text* t : *scores) t->text = "1000000";
    Frame();
    for (auto pair : {std::pair{&w->levelRows, &w->levelScores}, std::pair{&w->starsRows, &w->starsScores}}) {
      for (size_t i = 0; i < pair.first->size(); ++i) {
        const engine::ui::Text* row = (*pair.first)[i];
        SCOPED_TRACE(row->gameObject()->name());
        const engine::Rect box = engine::RectTransform::Of(row->gameObject())->rect();
        const engine::Rect drawn = row->drawnRect();
        EXPECT_GT(drawn.width(), box.width() / 2);  // drawn, and not cut to nothing
        EXPECT_GE(drawn.xMin, box.xMin - 0.5f);
        EXPECT_LE(drawn.xMax, box.xMax + 0.5f);
        EXPECT_LE(drawn.height(), box.height()) << "wraps onto a second line";
        EXPECT_NE(row->drawnText(), row->text) << "the name is not cut";
        EXPECT_EQ(row->drawnText().rfind("\u2026"), row->drawnText().size() - 3) << row->drawnText();
        if (i >= pair.second->size()) continue;
        const engine::ui::Text* score = (*pair.second)[i];
        const float gap = score->transform()->localPosition().x + score->drawnRect().xMin -
                          (row->transform()->localPosition().x + drawn.xMax);
        EXPECT_GT(gap, 0) << "the score runs into the name";
        EXPECT_EQ(score->drawnText(), "1000000");
      }
    }
  }
}

// Level 1's hint lies on the board on every shape: inside the walls, under the roof and above
// the fail line, so neither the hand nor the text covers the launch ball or the line.
TEST_F(ScreenShapeLayoutTest, TheTutorialHintStaysOnTheBoardAboveTheFailLine) {
  for (const ScreenShape& s : kScreens) {
    SCOPED_TRACE(s.name);
    GameControll::levelPlaying = 1;
    Open(SceneIndex::kLevel, s);
    const GameObject* tutorial = GameObject::FindByPath("Canvas/Tutorial");
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->activeInHierarchy());
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::ui::Canvas* canvas = tutorial->GetComponentInParent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    for (const char* part : {"Hand", "Hint"}) {
      SCOPED_TRACE(part);
      const GameObject* g = tutorial->transform()->Find(part)->gameObject();
      const engine::Rect box = engine::RectTransform::Of(g)->rect();
      for (engine::Vector2 corner :
           {engine::Vector2{box.xMin, box.yMin}, engine::Vector2{box.xMax, box.yMax}}) {
        const std::optional<engine::Vector2> pixel = canvas->LocalToPixel(g, corner);
        ASSERT_TRUE(pixel.has_value());
        const engine::Vector3 world =
            cam->ScreenToWorldPoint({pixel->x, static_cast<float>(engine::Screen::height()) - pixel->y, 0});
        EXPECT_GT(world.y, layout::kFailLineY) << "below the fail line";
        EXPECT_LT(world.y, layout::kRoofBottom);
        EXPECT_LE(std::abs(world.x), layout::kBoardHalfWidth) << "outside the walls";
      }
    }
  }
}

// Where an element lies on the screen, in pixels.
engine::Rect PixelBox(const GameObject* g) {
  const engine::ui::Canvas* canvas = g->GetComponentInParent<engine::ui::Canvas>();
  const engine::Rect box = engine::RectTransform::Of(g)->rect();
  const std::optional<engine::Vector2> a = canvas->LocalToPixel(g, {box.xMin, box.yMin});
  const std::optional<engine::Vector2> b = canvas->LocalToPixel(g, {box.xMax, box.yMax});
  EXPECT_TRUE(a && b);
  if (!a || !b) return {};
  engine::Rect r;
  r.xMin = std::min(a->x, b->x), r.xMax = std::max(a->x, b->x);
  r.yMin = std::min(a->y, b->y), r.yMax = std::max(a->y, b->y);
  return r;
}

// The level's number and the pause button sit on the top bar on every shape: on a landscape
// screen the bar keeps the board's width, and they stay on it rather than in the screen's corners.
TEST_F(ScreenShapeLayoutTest, TheLevelAndThePauseButtonSitOnTheTopBar) {
  for (const ScreenShape& s : kScreens) {
    SCOPED_TRACE(s.name);
    GameControll::levelPlaying = 1;
    Open(SceneIndex::kLevel, s);
    const GameObject* bar = GameObject::FindByPath("Canvas/TopBar");
    ASSERT_NE(bar, nullptr);
    const engine::Rect barBox = PixelBox(bar);
    for (const char* path : {"Canvas/Stage", "Canvas/ButtonPause"}) {
      SCOPED_TRACE(path);
      const GameObject* g = GameObject::FindByPath(path);
      ASSERT_NE(g, nullptr);
      const engine::Rect box = PixelBox(g);
      EXPECT_GE(box.xMin, barBox.xMin - 0.5f);
      EXPECT_LE(box.xMax, barBox.xMax + 0.5f);
      EXPECT_GE(box.yMin, barBox.yMin - 0.5f);
      EXPECT_LE(box.yMax, barBox.yMax + 0.5f);
    }
  }
}

// The continue and level-end panels show the balance over the dimmed pause button, on the top
// bar, on every shape: a chip held to the screen's corner half covered the button on a tablet.
TEST_F(ScreenShapeLayoutTest, ThePanelsBalanceCoversThePauseButtonOnTheTopBar) {
  for (const ScreenShape& s : kScreens) {
    SCOPED_TRACE(s.name);
    GameControll::levelPlaying = 1;
    Open(SceneIndex::kLevel, s);
    GameControll* g = GameControll::instane;
    ASSERT_NE(g, nullptr);
    const GameObject* bar = GameObject::FindByPath("Canvas/TopBar");
    const GameObject* pause = GameObject::FindByPath("Canvas/ButtonPause");
    ASSERT_TRUE(bar && pause);
    const engine::Rect barBox = PixelBox(bar), pauseBox = PixelBox(pause);
    const float pauseX = (pauseBox.xMin + pauseBox.xMax) / 2, pauseY = (pauseBox.yMin + pauseBox.yMax) / 2;
    for (GameObject* panel : {g->panelContinue, g->panelEndgame}) {
      ASSERT_NE(panel, nullptr);
      SCOPED_TRACE(panel->name());
      panel->SetActive(true);
      panel->transform()->SetLocalScale(1);
      engine::ui::Canvas::ForceUpdateCanvases();
      const engine::Transform* chip = panel->transform()->Find("Diamonds");
      ASSERT_NE(chip, nullptr);
      const engine::Rect box = PixelBox(chip->gameObject());
      EXPECT_GE(box.xMin, barBox.xMin - 0.5f) << "off the bar";
      EXPECT_LE(box.xMax, barBox.xMax + 0.5f) << "off the bar";
      EXPECT_TRUE(box.xMin < pauseX && pauseX < box.xMax && box.yMin < pauseY && pauseY < box.yMax)
          << "the pause button's centre (" << pauseX << ", " << pauseY << ") is not under the chip";
      panel->SetActive(false);
    }
  }
}

// The promotion window's dim lies over the whole screen on every shape: a dim of the portrait
// reference's size left the sides of a landscape or tablet screen, and the ends of a tall one, bare.
TEST_F(ScreenShapeLayoutTest, ThePromotionWindowDimsTheWholeScreen) {
  for (const ScreenShape& s : kScreens) {
    SCOPED_TRACE(s.name);
    Open(SceneIndex::kMenu, s);
    GameObject* window = GameObject::FindByPath("MoreAppController/SmartMoreApp");
    ASSERT_NE(window, nullptr);
    window->SetActive(true);
    engine::ui::Canvas::ForceUpdateCanvases();
    const engine::Transform* dim = window->transform()->Find("Dim");
    ASSERT_NE(dim, nullptr);
    const engine::Rect box = PixelBox(dim->gameObject());
    EXPECT_LE(box.xMin, 0.5f);
    EXPECT_LE(box.yMin, 0.5f);
    EXPECT_GE(box.xMax, static_cast<float>(s.w) - 0.5f);
    EXPECT_GE(box.yMax, static_cast<float>(s.h) - 0.5f);
    window->SetActive(false);
  }
}

// The menu's two bars keep their edge lines from one side of the screen to the other on every
// shape: a line of a fixed width stopped short of the sides of a 21:9 screen.
TEST_F(ScreenShapeLayoutTest, TheMenuBarsEdgeLinesRunTheScreensWholeWidth) {
  for (const ScreenShape& s : kScreens) {
    SCOPED_TRACE(s.name);
    Open(SceneIndex::kMenu, s);
    for (const char* path : {"Canvas/TopBar/Edge", "Canvas/BottomBar/Edge"}) {
      SCOPED_TRACE(path);
      const GameObject* edge = GameObject::FindByPath(path);
      ASSERT_NE(edge, nullptr);
      const engine::Rect box = PixelBox(edge);
      EXPECT_LE(box.xMin, 0.5f);
      EXPECT_GE(box.xMax, static_cast<float>(s.w) - 0.5f);
      EXPECT_GT(box.height(), 1.f);
    }
  }
}

// The promotion window is made by the first scene, which has no camera, and kept: it still fits
// its shape, matching the screen's width on a tall one, so its card stays whole on the screen.
class KeptWindowShapeTest : public ScreenShapeFixture, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(KeptWindowShapeTest, ThePromotionWindowMadeByTheFirstSceneFitsTheScreen) {
  const ScreenShape& s = GetParam();
  OpenOn(SceneIndex::kStart, s, [] { Seconds(2); });  // the first scene goes on to the level
  GameObject* window = GameObject::FindByPath("MoreAppController/SmartMoreApp");
  ASSERT_NE(window, nullptr);
  window->SetActive(true);
  Frames(1);
  engine::ui::Canvas::ForceUpdateCanvases();
  for (const char* part : {"Card", "ButtonClose"}) {
    SCOPED_TRACE(part);
    const engine::Transform* t = window->transform()->Find(part);
    ASSERT_NE(t, nullptr);
    const engine::Rect box = PixelBox(t->gameObject());
    EXPECT_GE(box.xMin, -0.5f);
    EXPECT_GE(box.yMin, -0.5f);
    EXPECT_LE(box.xMax, static_cast<float>(s.w) + 0.5f);
    EXPECT_LE(box.yMax, static_cast<float>(s.h) + 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, KeptWindowShapeTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenShape>& shape) {
                           std::string name;
                           for (const char* c = shape.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
