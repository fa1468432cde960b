/*
 * Starts tweens on objects, steps the engine a number of frames and checks where the values stand
 * and which callbacks ran. The frame counts and the durations belong together: they fit a step of
 * about 1/60 s, so a change to the fixture's step or to a duration moves the checkpoints.
 */
#include "../core/EngineFixture.h"
#include "platform/core/Fadable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {
struct Alpha : Fadable {
  float a = 1;
  float alpha() const override { return a; }
  void SetAlpha(float v) override { a = v; }
};

class TweenTest : public EngineTest {};

TEST_F(TweenTest, ScaleMoveAndFadeReachTheirTargetsThenComplete) {
  GameObject* g = GameObject::Create("window");
  g->transform()->SetLocalScale(0.f);
  int done = 0;
  Tweens::Scale(g->transform(), {1, 1, 1}, 0.5f).OnComplete([&] { ++done; });
  Tweens::LocalMove(g->transform(), {0, 3, 0}, 0.25f);
  Alpha alpha;
  Tweens::Fade(&alpha, 0.f, 0.5f, g);
  // 15 frames are about 0.25 s: the move has just ended while the scale is halfway. The scale is
  // only bounded, since no ease is set here to fix its exact value. 16 more frames make 31, one
  // past the 30 that 0.5 s needs.
  Frames(15);
  float mid = g->transform()->localScale().x;
  EXPECT_GT(mid, 0.f);
  EXPECT_LT(mid, 1.f);
  EXPECT_FLOAT_EQ(g->transform()->localPosition().y, 3.f);
  Frames(16);
  EXPECT_FLOAT_EQ(g->transform()->localScale().x, 1.f);
  EXPECT_FLOAT_EQ(alpha.a, 0.f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RealTimeTweensRunWhilePausedGameTimeOnesWait) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform()->SetLocalScale(0.f);
  b->transform()->SetLocalScale(0.f);
  Tweens::Scale(a->transform(), {1, 1, 1}, 0.5f).SetUpdate(true);
  Tweens::Scale(b->transform(), {1, 1, 1}, 0.5f);
  bool called = false;
  Tweens::DelayedCall(0.2f, [&] { called = true; }).SetUpdate(true);
  Time::timeScale = 0;
  // About 0.67 s of real time, longer than both the 0.5 s scale and the 0.2 s call.
  Frames(40);
  EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1.f);
  EXPECT_FLOAT_EQ(b->transform()->localScale().x, 0.f);
  EXPECT_TRUE(called);
}

TEST_F(TweenTest, KillingATargetsTweensAndDestroyedTargets) {
  GameObject* g = GameObject::Create("g");
  int done = 0;
  Tweens::Scale(g->transform(), {2, 2, 1}, 1.f).OnComplete([&] { ++done; });
  Tweens::Move(g->transform(), {5, 0, 0}, 1.f);
  Frames(5);
  EXPECT_EQ(Tweens::Kill(g->transform()), 2);
  // 5 + 70 frames outlast the 1 s tweens, so a tween that had survived the kill would have
  // finished and called back by now.
  Frames(70);
  EXPECT_EQ(done, 0);
  EXPECT_LT(g->transform()->localScale().x, 2.f);
  // Killing with completion jumps to the end and calls back.
  Tweens::Scale(g->transform(), {3, 3, 1}, 1.f).OnComplete([&] { ++done; });
  Tweens::Kill(g->transform(), true);
  EXPECT_FLOAT_EQ(g->transform()->localScale().x, 3.f);
  EXPECT_EQ(done, 1);
  // A tween whose object goes away just stops.
  Tweens::Scale(g->transform(), {4, 4, 1}, 1.f);
  DestroyImmediate(g);
  Frames(3);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayWaitsBeforeMoving) {
  GameObject* g = GameObject::Create("g");
  Tweens::LocalMove(g->transform(), {1, 0, 0}, 0.1f).SetDelay(0.5f).SetEase(Ease::Linear);
  // 25 frames are about 0.42 s, still inside the 0.5 s delay. With 12 more it is about 0.62 s,
  // past the delay plus the 0.1 s move.
  Frames(25);
  EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 0.f);
  Frames(12);
  EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 1.f);
}
}  // namespace
