/*
 * Runs a camera fit and a canvas scaler fit over three portrait screen sizes, with a fresh camera
 * and canvas for each size, and compares the resulting orthographic size and width-or-height
 * match.
 */
#include "../platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "screen/AutoResize.h"
#include "screen/CanvasScalerResizer.h"

using namespace engine;

class ScreenFitTest : public EngineTest {
 protected:
  void TearDown() override {
    // The screen size is static state, so the last case's size is put back to the default.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    EngineTest::TearDown();
  }
};

TEST_F(ScreenFitTest, CameraKeepsTheFieldWidthAndCanvasMatchesBySide) {
  struct Case {
    int w, h;
    float ortho;
    float match;
  } cases[] = {
      {900, 1600, 5.f * 16.f / 9.f, 1},   // 9:16: the fit applies at equality
      {900, 1950, 5.f * 19.5f / 9.f, 0},  // taller: same width, more height
      {1200, 1600, 7.f, 1},               // 3:4 tablet: the scene's size stays
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    GameObject* g = GameObject::Create("cam");
    auto* cam = g->AddComponent<Camera>();
    cam->orthographicSize = 7;
    auto* fit = g->AddComponent<AutoResize>();
    fit->camera = cam;
    fit->expectedFieldWidth = 5;
    // Called by hand once its fields are set. The tall case gives 5 * 1950 / 900 = 10.83; on the
    // tablet the same sum would give 6.67, yet 7 is kept.
    fit->Adjust();
    EXPECT_NEAR(cam->orthographicSize, c.ortho, 1e-4f) << c.w << "x" << c.h;
    GameObject* canvas = GameObject::Create("canvas");
    auto* scaler = canvas->AddComponent<ui::CanvasScaler>();
    canvas->AddComponent<CanvasScalerResizer>();
    Frames(1);
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    DestroyImmediate(g);
    DestroyImmediate(canvas);
  }
}
