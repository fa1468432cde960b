#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UiFixture.h"

namespace {
using namespace engine;

struct ScaleCase {
  int width, height;
  float match;
  float scale;  // screen pixels per reference pixel
};

// Width match on tall screens, height match on 9:16 and wider, a blend in between.
TEST_F(UiTest, CanvasScalesByWidthHeightOrABlend) {
  const ScaleCase cases[] = {
      {540, 960, 1, 0.5f},             // 9:16 by height
      {540, 960, 0, 0.5f},             // 9:16 by width: the same
      {1080, 2340, 0, 1.f},            // 9:19.5 by width: the full width shows
      {1080, 2340, 1, 1.21875f},       // by height: 2340 / 1920
      {1536, 2048, 1, 1.0666667f},     // 3:4 tablet by height
      {1536, 2048, 0, 1.4222222f},     // by width: 1536 / 1080
      {2160, 1920, 0.5f, 1.4142136f},  // halfway between 2 and 1, on a log scale
      {1080, 1920, 0.25f, 1.f},
  };
  for (const ScaleCase& c : cases) {
    Screen::SetSize(c.width, c.height);
    scaler->matchWidthOrHeight = c.match;
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                 std::to_string(c.match));
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->rect().width(), c.width / c.scale, 0.01f);
    EXPECT_NEAR(canvas->rect().height(), c.height / c.scale, 0.01f);
  }
  scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
}

// What the player sees on three screen shapes: a pause button held to the top right corner,
// a top bar as wide as the screen, a panel in the middle.
TEST_F(UiTest, AnchoredElementsFollowTheScreenShape) {
  scaler->matchWidthOrHeight = 1;
  auto* bar = Box("Bar", root(), {}, {});
  bar->rectTransform()->Place({0, 1}, {1, 1}, {0, -80}, {0, 160});
  auto* pause = Box("Pause", root(), {}, {});
  pause->rectTransform()->Place({1, 1}, {1, 1}, {-90, -80}, {120, 120});
  auto* panel = Box("Panel", root(), {0, -100}, {800, 600});
  Frames(1);

  const int sizes[][2] = {{540, 960}, {1080, 2340}, {1536, 2048}, {300, 300}, {540, 960}};
  for (auto& s : sizes) {
    Screen::SetSize(s[0], s[1]);
    ui::Canvas::ForceUpdateCanvases();  // the layout pass drawing and the finger's routing run
    SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
    const float k = canvas->scaleFactor();
    const Vector2 p = ScreenOf(pause->gameObject());
    EXPECT_NEAR(p.x, s[0] - 90 * k, 0.5f);
    EXPECT_NEAR(p.y, s[1] - 80 * k, 0.5f);
    EXPECT_NEAR(bar->rectTransform()->rect().width(), s[0] / k, 0.01f);
    EXPECT_NEAR(ScreenOf(bar->gameObject(), {bar->rectTransform()->rect().xMin, 0}).x, 0, 0.5f);
    EXPECT_EQ(panel->transform()->localPosition(), (Vector3{0, -100, 0}));
    EXPECT_NEAR(ScreenOf(panel->gameObject()).x, s[0] * 0.5f, 0.5f);
  }
}

TEST_F(UiTest, StretchKeepsInsetsAndPivotsAnywhere) {
  auto* frame = Box("Frame", root(), {}, {600, 400});
  auto* inner = Box("Inner", frame->transform(), {}, {});
  inner->rectTransform()->pivot = {0, 1};
  inner->rectTransform()->Stretch(10, 20, 30, 40);
  const Rect r = inner->rectTransform()->rect();
  EXPECT_FLOAT_EQ(r.width(), 560);
  EXPECT_FLOAT_EQ(r.height(), 340);
  // Its top left corner sits 10 in and 40 down from the frame's.
  const Vector3 l = inner->transform()->localPosition();
  EXPECT_FLOAT_EQ(l.x, -300 + 10);
  EXPECT_FLOAT_EQ(l.y, 200 - 40);
  EXPECT_FLOAT_EQ(inner->rectTransform()->anchoredPosition().x, 10);
  EXPECT_FLOAT_EQ(inner->rectTransform()->anchoredPosition().y, -40);
}

}  // namespace
