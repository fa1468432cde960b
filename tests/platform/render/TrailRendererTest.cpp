// A ball's tail: where the object stood over the last moments, noted only when frames are drawn.
#include <gtest/gtest.h>

#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"

namespace {
using namespace engine;

class TrailRendererTest : public EngineTest {
 protected:
  NullRenderDevice device{Screen::width(), Screen::height()};
  GameObject* ball = nullptr;
  TrailRenderer* trail = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 8;
    ball = GameObject::Create("Ball");
    trail = ball->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    trail->width = 0.4f;
  }
  // One frame of play, then one drawn frame; the number of strips drawn.
  size_t Draw(Vector2 at) {
    ball->transform()->SetPosition({at.x, at.y, 0});
    Frames(1);
    device.BeginFrame(Color::white());
    RenderSystem::RenderFrame(device);
    return device.calls().size();
  }
};

TEST_F(TrailRendererTest, AMovingObjectDrawsOneStripThatCoversOnlyTheLastMoments) {
  for (int i = 0; i < 30; ++i) Draw({0.2f * static_cast<float>(i), 0});
  EXPECT_EQ(device.calls().size(), 1u);
  const NullRenderDevice::Call& strip = device.calls().front();
  EXPECT_EQ(strip.texture, 0u);  // flat: every tail batches with the next
  // 0.1 s at 12 units a second: a tail of 1.2 units behind the head at x 5.8 (60 pixels a unit).
  const float ppu = Screen::height() / 16.f;
  const float head = Screen::width() * 0.5f + 5.8f * ppu;
  EXPECT_NEAR(strip.maxX, head, 1.f);
  EXPECT_NEAR(strip.minX, head - 1.2f * ppu, 0.25f * ppu);
  EXPECT_NEAR(strip.maxY - strip.minY, 0.4f * ppu, 1.f);  // as wide as asked at the head
  EXPECT_LE(trail->pointCount(), 12);
}

TEST_F(TrailRendererTest, AJumpARestAndASwitchOnEachLeaveNoTail) {
  for (int i = 0; i < 6; ++i) Draw({0.2f * static_cast<float>(i), 0});
  ASSERT_EQ(device.calls().size(), 1u);
  // Taken from a pool somewhere else: no streak across the board.
  EXPECT_EQ(Draw({-4, 5}), 0u);
  EXPECT_EQ(trail->pointCount(), 1);
  // Standing still: nothing behind it.
  for (int i = 0; i < 10; ++i) Draw({-4, 5});
  EXPECT_EQ(device.calls().size(), 0u);
  for (int i = 0; i < 4; ++i) Draw({-4, 5 - 0.2f * static_cast<float>(i)});
  ASSERT_GE(trail->pointCount(), 2);
  ball->SetActive(false);
  ball->SetActive(true);
  EXPECT_EQ(trail->pointCount(), 0);
}

// Play never waits on it: without a device nothing is noted, however the object moves.
TEST_F(TrailRendererTest, RunsWithoutAScreenNoteNothing) {
  for (int i = 0; i < 20; ++i) {
    ball->transform()->SetPosition({0.2f * static_cast<float>(i), 0, 0});
    Frames(1);
  }
  EXPECT_EQ(trail->pointCount(), 0);
}

}  // namespace
