/*
 * Checks the timing of small decorative behaviours, each on an object of its own, by running a set
 * number of frames and reading its scale, rotation or active state. Frames count as 60 a second,
 * so every expected value follows from a rate or a delay. Where a behaviour has settings, its
 * object is built switched off and woken once they are filled in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "pieces/EffectStart.h"
#include "pieces/InsideItemXoay.h"
#include "pieces/OffSceneObject.h"
#include "pieces/Pulsate.h"
#include "pieces/Rotate.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/AnimationPlayer.h"
#include "scenes/PiecePrefabs.h"

using engine::GameObject;

namespace {

class EffectBehavioursTest : public EngineTest {};

TEST_F(EffectBehavioursTest, PulseBeatsOnceASecondBetweenItsTwoSizes) {
  GameObject* g = GameObject::Create("decor");
  g->SetActive(false);
  auto* p = g->AddComponent<Pulsate>();
  p->value = 1.2f;
  // The small size is value less difference: 1.2 - 0.4 = 0.8.
  p->difference = 0.4f;
  g->SetActive(true);
  struct Case {
    int frames;  // from the start, at 60 a second
    float scale;
  };
  int at = 0;
  // Just before each half beat ends: the scale has all but reached its target.
  for (const Case& c : {Case{27, 1.2f}, Case{57, 0.8f}, Case{87, 1.2f}, Case{117, 0.8f}}) {
    // Counts run from the start, so only the frames since the last case are run. Each half beat is
    // 30 frames, and 27 or 57 stops three short of its end.
    Frames(c.frames - at);
    at = c.frames;
    EXPECT_NEAR(g->transform()->localScale().x, c.scale, 0.03f) << "frame " << c.frames;
    EXPECT_NEAR(g->transform()->localScale().z, c.scale, 0.03f) << "frame " << c.frames;
  }
  // Switched off half-way and back on: the beat starts again from the top.
  Frames(15);
  g->SetActive(false);
  const float held = g->transform()->localScale().x;
  Frames(30);
  EXPECT_FLOAT_EQ(g->transform()->localScale().x, held);
  g->SetActive(true);
  // Switching back on must leave one beat running; a second would write the same scale alongside
  // it.
  EXPECT_EQ(p->runningCoroutines(), 1);
  Frames(27);
  EXPECT_NEAR(g->transform()->localScale().x, 1.2f, 0.03f);
}

TEST_F(EffectBehavioursTest, SpinTurnsAboutTheUprightAxisAHundredDegreesASecond) {
  GameObject* g = GameObject::Create("decor");
  // A starting tilt of 30 and a scale of 2 show that the spin keeps both rather than resetting
  // them.
  g->transform()->SetLocalRotation(30);
  g->transform()->SetLocalScale(engine::Vector3{2, 2, 1});
  auto* r = g->AddComponent<Rotate>();
  Frames(1);
  EXPECT_FLOAT_EQ(r->angle.z, 30);
  Frames(89);  // 1.5 s: 150 degrees, the back showing
  EXPECT_NEAR(r->angle.y, 150, 0.5f);
  // The turn is drawn by narrowing the width: 2 * cos(150) is about -1.73, and the minus sign
  // mirrors the sprite to show its back.
  EXPECT_NEAR(g->transform()->localScale().x, 2 * std::cos(150 * engine::Mathf::Deg2Rad), 0.02f);
  EXPECT_FLOAT_EQ(g->transform()->localScale().y, 2);
  EXPECT_FLOAT_EQ(g->transform()->localRotation(), 30);
}

TEST_F(EffectBehavioursTest, DeflectorCoreTurnsCounterclockwiseAt800DegreesASecondInGameTime) {
  GameObject* g = GameObject::Create("inside");
  g->AddComponent<InsideItemXoay>();
  Frames(15);
  // 15 frames are 0.25 s, and 0.25 * 800 = 200 degrees.
  EXPECT_NEAR(g->transform()->localRotation(), 200, 0.5f);
  engine::Time::timeScale = 0;
  Frames(15);
  EXPECT_NEAR(g->transform()->localRotation(), 200, 0.5f);
}

TEST_F(EffectBehavioursTest, TimedSwitchOffOnlyWhenAskedAndOffAtOnce) {
  struct Case {
    bool offTime;
    float timeOff;
    int frames;
    bool activeAfter;
  };
  // At 60 a second a 0.5 s delay ends at frame 30: still on after 29, off after 32. Without
  // offTime the object outlasts the same delay by far.
  for (const Case& c :
       {Case{true, 0.5f, 29, true}, Case{true, 0.5f, 32, false}, Case{false, 0.5f, 120, true}}) {
    GameObject* g = GameObject::Create("blast");
    g->SetActive(false);
    auto* o = g->AddComponent<OffSceneObject>();
    o->offTime = c.offTime;
    o->timeOff = c.timeOff;
    g->SetActive(true);
    Frames(c.frames);
    EXPECT_EQ(g->activeSelf(), c.activeAfter) << c.offTime << " after " << c.frames;
    // The second case is already off by now, so it is switched on again to give Off something to
    // do.
    g->SetActive(true);
    o->Off();
    EXPECT_FALSE(g->activeSelf());
    engine::Destroy(g);
  }
}

TEST_F(EffectBehavioursTest, StartEffectPlaysItsAnimationOnceAndGoesAfterTwoSeconds) {
  GameObject* fx = engine::Instantiate(scenes::StartEffectPrefab());
  auto* start = fx->GetComponent<EffectStart>();
  ASSERT_NE(start, nullptr);
  ASSERT_NE(start->skeletonAnimation, nullptr);
  // The second round shows that switching the effect back on replays the animation and restarts
  // the two-second wait.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    fx->SetActive(false);
    fx->SetActive(true);
    EXPECT_EQ(start->skeletonAnimation->currentAnimation(), start->anim);
    Frames(100);  // the burst is over and has faded
    EXPECT_FALSE(start->skeletonAnimation->isPlaying());
    EXPECT_TRUE(fx->activeSelf());
    // 122 frames in all are just over 2.03 s.
    Frames(22);
    EXPECT_FALSE(fx->activeSelf());
  }
}

}  // namespace
