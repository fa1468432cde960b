/*
 * Drives a camera that circles a target by feeding pointer input, and checks its heading and place
 * after each gesture. The fixture builds a touch pad, a target and a camera wired to both. The pad
 * turns the pointer into a direction, and the camera takes a step round when the vertical part of
 * that direction changes. Each test feeds input, runs frames and then reads the camera.
 */
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/TouchPad.h"
#include "platform/ui/UiFixture.h"
#include "services/AdCamera.h"

namespace {
using engine::Vector2;
using engine::Vector3;

class AdCameraTest : public UiTest {
 protected:
  engine::ui::TouchPad* pad = nullptr;
  AdCamera* orbit = nullptr;
  Vector2 centre;

  void SetUp() override {
    UiTest::SetUp();
    engine::ui::Image* box = Box("TouchPad", root(), {0, 0}, {600, 600});
    pad = box->gameObject()->AddComponent<engine::ui::TouchPad>();
    engine::GameObject* target = engine::GameObject::Create("Showcase");
    target->transform()->SetPosition({1, 2, 0});
    engine::GameObject* cam = engine::GameObject::Create("AdCamera");
    cam->transform()->SetPosition({4, 2, -4});  // 5 away from the target, up and to the right
    orbit = cam->AddComponent<AdCamera>();
    orbit->target = target->transform();
    orbit->touchPad = pad;
    // The target and the pad are set before these frames, in which the camera starts and takes its
    // orbit point; the first test reads that point without running another frame.
    Frames(2);
    centre = ScreenOf(box->gameObject());
  }
  Vector3 Offset() const { return orbit->transform()->position() - orbit->orbitPoint; }
  // Several physics steps: a pull held steady turns the camera once.
  static void Steps() { Frames(6); }
};

TEST_F(AdCameraTest, StartsFacingItsTargetAndTurnsOnlyWhenThePadsPullChanges) {
  EXPECT_EQ(orbit->orbitPoint, (Vector3{1, 2, 0}));
  EXPECT_NEAR(orbit->yaw, std::atan2(-3.f, 4.f) * 180.f / 3.14159265f, 1e-3f);
  const float startYaw = orbit->yaw;

  // The rows run in order on one camera and build on each other. Pulls of 120 and 260 straight up
  // read the same, so only the direction counts; at (30, 260) its vertical part is about 0.993
  // instead of 1, which is already a change.
  struct Move {
    const char* what;
    enum { Down, Drag, Up } phase;
    Vector2 by;    // screen pixels from the pad's centre
    // A running total in degrees, not the turn of this row: up gives 5, the changed pull 10, and
    // the pull down takes it back to 5.
    float turned;  // the heading, from the start, afterwards
  } moves[] = {
      {"a press alone pulls nowhere", Move::Down, {0, 0}, 0},
      {"pulled up: one step round", Move::Drag, {0, 120}, 5},
      {"further up, the same pull", Move::Drag, {0, 260}, 5},
      {"a little aside still reads almost as up: a changed pull turns again", Move::Drag, {30, 260}, 10},
      {"pulled down: the other way", Move::Drag, {0, -200}, 5},
      {"sideways: no vertical pull, which is a change and turns the positive way", Move::Drag, {200, 0}, 10},
      {"released while level: nothing changes", Move::Up, {200, 0}, 10},
      {"a new press below: down", Move::Down, {0, 0}, 10},
      {"", Move::Drag, {0, -150}, 5},
      {"released: the pull goes to 0, a change", Move::Up, {0, -150}, 10},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    const Vector2 at = centre + m.by;
    if (m.phase == Move::Down) engine::Input::FeedPointerDown(at);
    if (m.phase == Move::Drag) engine::Input::FeedPointerMove(at);
    if (m.phase == Move::Up) engine::Input::FeedPointerUp(at);
    Steps();
    EXPECT_NEAR(orbit->yaw - startYaw, m.turned, 1e-3f);
    // Round the orbit point at the same distance and height, still facing it.
    const Vector3 o = Offset();
    EXPECT_NEAR(std::hypot(o.x, o.z), 5.f, 1e-3f);
    EXPECT_NEAR(o.y, 0.f, 1e-5f);
    // Facing the orbit point means looking along the negated offset: at the start that is (-3, 0,
    // 4), a yaw of about -36.87 degrees.
    EXPECT_NEAR(std::atan2(-o.x, -o.z) * 180.f / 3.14159265f, orbit->yaw, 1e-2f);
  }
}

TEST_F(AdCameraTest, WithoutSpeedOrPadItStaysPut) {
  orbit->speed = 0;
  engine::Input::FeedPointerDown(centre);
  engine::Input::FeedPointerMove(centre + Vector2{0, 200});
  Steps();
  // The first press ends before the speed comes back, so the second half begins with a new press
  // and tests the missing pad alone.
  engine::Input::FeedPointerUp(centre + Vector2{0, 200});
  orbit->speed = AdCamera::kDefaultSpeed;
  orbit->touchPad = nullptr;
  engine::Input::FeedPointerDown(centre);
  engine::Input::FeedPointerMove(centre + Vector2{0, 200});
  Steps();
  EXPECT_EQ(orbit->transform()->position(), (Vector3{4, 2, -4}));
  // A finger outside the pad steers nothing either.
  orbit->touchPad = pad;
  engine::Input::FeedPointerUp(centre + Vector2{0, 200});
  // The pad reaches 300 from its centre, so a press at 400 starts outside it, and the move to 440
  // stays outside.
  engine::Input::FeedPointerDown(centre + Vector2{0, 400});
  engine::Input::FeedPointerMove(centre + Vector2{0, 440});
  Steps();
  EXPECT_EQ(pad->GetDirection(), Vector2{});
  EXPECT_EQ(orbit->transform()->position(), (Vector3{4, 2, -4}));
}

}  // namespace
