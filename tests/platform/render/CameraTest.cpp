/*
 * Checks how an orthographic camera maps between world units, screen points and target pixels, and
 * which camera counts as the main one. The mapping test reuses a single camera and changes the
 * screen size, view size and position for each case, so results must follow the current values.
 * The screen size is shared between tests, which is why the fixture puts the default back.
 */
#include <gtest/gtest.h>

#include "platform/core/EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {
using namespace engine;

class CameraTest : public EngineTest {
 protected:
  void TearDown() override {
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    EngineTest::TearDown();
  }
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  struct Case {
    int w, h;
    float size;
    Vector3 at;
  };
  // The cases cover tall and wider portrait screens, a camera away from the origin and the
  // smallest possible screen, 1 x 1.
  const Case cases[] = {{540, 960, 8, {0, 0, -10}},
                        {1080, 2340, 10.83f, {0, 1.5f, -10}},
                        {1536, 2048, 5, {-3, 2, 0}},
                        {1, 1, 1, {0, 0, 0}}};
  GameObject* g = GameObject::Create("Main Camera");
  g->SetTag("MainCamera");
  Camera* cam = g->AddComponent<Camera>();
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    cam->orthographicSize = c.size;
    g->transform()->SetPosition(c.at);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The screen's centre is the camera's position; its top edge is orthographicSize above it.
    const Vector3 centre = cam->ScreenToWorldPoint({c.w * 0.5f, c.h * 0.5f, 0});
    EXPECT_NEAR(centre.x, c.at.x, 1e-4f);
    EXPECT_NEAR(centre.y, c.at.y, 1e-4f);
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, float(c.h), 0}).y, c.at.y + c.size, 1e-4f);
    // The half width is the half height times the aspect ratio: for 540 x 960 and size 8 it is 8 *
    // 540 / 960 = 4.5.
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 0}).x, c.at.x - c.size * c.w / c.h, 1e-3f);
    for (Vector3 w : {Vector3{0, 0, 0}, Vector3{-4.5f, 7.25f, 0}, Vector3{3.1f, -6.6f, 0}}) {
      const Vector3 s = cam->WorldToScreenPoint(w);
      // Some of these points lie outside the view in some cases; the mapping must not clamp them.
      const Vector3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(back.x, w.x, 1e-4f);
      EXPECT_NEAR(back.y, w.y, 1e-4f);
      // Target pixels are the screen point with y turned over.
      const Vector2 px = cam->WorldToPixels().Apply(w);
      EXPECT_NEAR(px.x, s.x, 1e-3f);
      // Screen points count y up from the bottom and target pixels count it down from the top, so
      // the two add up to the height.
      EXPECT_NEAR(px.y, c.h - s.y, 1e-3f);
    }
  }
}

TEST_F(CameraTest, MainIsTheTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* any = GameObject::Create("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), any) << "an untagged camera serves when it is the only one";
  GameObject* tagged = GameObject::Create("Main Camera");
  tagged->SetTag("MainCamera");
  Camera* main = tagged->AddComponent<Camera>();
  // The tag wins over creation order: the untagged camera was made first.
  EXPECT_EQ(Camera::main(), main);
  tagged->SetActive(false);
  // An inactive camera is passed over even when it holds the tag.
  EXPECT_EQ(Camera::main(), any);
}

}  // namespace
