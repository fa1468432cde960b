/*
 * Steps an engine loop at 60 frames a second and checks how keyed curves change an object's scale,
 * rotation, position and colour over time. Clip values apply on top of the pose the object had at
 * rest, so expected numbers are rest value times or plus curve value. The Animator tests share one
 * object built in SetUp, and its states give the rest pose back when they end, stop or are
 * switched off. The AnimationPlayer tests build a two-part effect that starts on activation, holds
 * its last pose when done and returns to rest only once its root is switched off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GameShapes.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::GameObject;

namespace {

TEST(AnimationCurveTest, JoinsKeysByStraightLinesAndHoldsTheEnds) {
  AnimationCurve c{{0.5f, 2}, {0, 0}, {1, 0}};  // given out of order
  struct Case {
    float t, want;
  };
  // Times -1 and 3 lie outside the keys and take the end values; 0.25 is half way from 0 to 2, so
  // 1.
  for (const Case& k :
       {Case{-1, 0}, Case{0, 0}, Case{0.25f, 1}, Case{0.5f, 2}, Case{0.75f, 1}, Case{1, 0}, Case{3, 0}})
    EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.want) << "t=" << k.t;
  EXPECT_FLOAT_EQ(c.length(), 1);
  // With no keys the curve gives back the second argument.
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.3f, 7), 7);
  // Two keys at one time make a step.
  AnimationCurve step{{0, 0}, {0.5f, 0}, {0.5f, 1}, {1, 1}};
  // Sampled just before and just after 0.5, so the value exactly on the step is left open.
  EXPECT_FLOAT_EQ(step.Evaluate(0.49f), 0);
  EXPECT_FLOAT_EQ(step.Evaluate(0.51f), 1);
}

class AnimatorTest : public EngineTest {
 protected:
  GameObject* obj = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::Animator* anim = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    obj = GameObject::Create("piece");
    // A rest scale other than 1 tells multiplying from overwriting: the clip's peak of 2 must give
    // 1.6, not 2.
    obj->transform()->SetLocalScale(engine::Vector3{0.8f, 0.8f, 1});
    sprite = obj->AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(GameShapes::Ring),
                                                       engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    anim = obj->AddComponent<engine::Animator>();
    AnimationClip flash;
    // The state lasts 0.2 s, which is 12 frames.
    flash.scale = AnimationCurve{{0, 1}, {0.1f, 2}, {0.2f, 1}};
    flash.brighten = AnimationCurve{{0, 1}, {0.2f, 0}};
    anim->AddState("flash", flash);
  }
};

TEST_F(AnimatorTest, AStateChangesTheObjectOverTimeAndEndsWhereItStarted) {
  anim->Play("flash");
  EXPECT_TRUE(anim->isPlaying());
  // No frame has run yet, so Play itself must apply the values at time 0.
  EXPECT_EQ(sprite->color, engine::Color(1, 1, 1, 0.5f));  // brightened, alpha kept
  Frames(6);                                               // 0.1 s: the peak
  EXPECT_NEAR(obj->transform()->localScale().x, 1.6f, 0.05f);
  EXPECT_NEAR(obj->transform()->localScale().y, 1.6f, 0.05f);
  EXPECT_GT(sprite->color.r, 0.2f);
  EXPECT_LT(sprite->color.r, 1.f);
  // 13 frames in all, one past the clip's 12.
  Frames(7);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->currentState(), "");
  EXPECT_FLOAT_EQ(obj->transform()->localScale().x, 0.8f);
  EXPECT_EQ(sprite->color, engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST_F(AnimatorTest, PlayingAgainMidStateRestartsWithoutDrifting) {
  // Each restart comes at 4 frames, when the scale is well above rest. If Play took that scale as
  // the new rest, the error would grow with every round and the object would not end at 0.8.
  for (int i = 0; i < 5; ++i) {
    anim->Play("flash");
    Frames(4);
  }
  // Counted from the last Play, not summed over the five.
  EXPECT_NEAR(anim->stateTime(), 4 / 60.f, 1e-4f);
  Frames(20);
  EXPECT_FLOAT_EQ(obj->transform()->localScale().x, 0.8f);
  EXPECT_EQ(sprite->color, engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST_F(AnimatorTest, SwitchingOffMidStatePutsTheObjectBack) {
  anim->Play("flash");
  Frames(5);
  // No frame follows before the checks, so switching off must restore the pose at once.
  obj->SetActive(false);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(obj->transform()->localScale().x, 0.8f);
  EXPECT_EQ(sprite->color, engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
  // Asked while off: nothing to show, nothing changes.
  anim->Play("flash");
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndChangesNothing) {
  anim->Play("flash");
  Frames(2);
  // Noted mid-state: a refused Play must neither restart the running state nor put the object
  // back.
  const float scale = obj->transform()->localScale().x;
  anim->Play("wallFlicker");
  EXPECT_EQ(anim->currentState(), "flash");
  EXPECT_FLOAT_EQ(obj->transform()->localScale().x, scale);
  EXPECT_TRUE(engine::Log::Contains("wallFlicker"));
}

TEST_F(AnimatorTest, GameTimeStatesWaitOutAPauseAndRealTimeStatesDoNot) {
  AnimationClip real;
  real.alpha = AnimationCurve{{0, 1}, {1, 0}};
  real.realTime = true;
  anim->AddState("real", real);
  engine::Time::timeScale = 0;
  anim->Play("flash");
  Frames(30);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->stateTime(), 0);
  // The frames still advance real time at time scale 0, so 30 of them take this clip to 0.5 s.
  anim->Play("real");
  Frames(30);
  EXPECT_NEAR(sprite->color.a, 0.25f, 0.02f);  // half way: rest alpha 0.5 times 0.5
}

TEST_F(AnimatorTest, LoopingStateRunsUntilStopped) {
  AnimationClip spin;
  spin.rotation = AnimationCurve{{0, 0}, {0.5f, 180}};
  spin.loop = true;
  anim->AddState("spin", spin);
  anim->Play("spin");
  Frames(75);  // 1.25 s: two and a half rounds
  EXPECT_TRUE(anim->isPlaying());
  // 1.25 s leaves 0.25 s into the third round, half of the 180 degree curve.
  EXPECT_NEAR(obj->transform()->localRotation(), 90, 2);
  anim->Stop();
  EXPECT_FLOAT_EQ(obj->transform()->localRotation(), 0);
}

class AnimationPlayerTest : public EngineTest {
 protected:
  // An effect with two parts, its player playing "pop" whenever it is switched on.
  struct Effect {
    GameObject* root;
    GameObject* ring;
    engine::SpriteRenderer* ringSprite;
    GameObject* label;
    engine::AnimationPlayer* player;
  };
  static Effect Make() {
    Effect e{};
    e.root = GameObject::Create("effect");
    // Switched off before the player exists, so the animation and playOnEnable are in place before
    // the test first activates it.
    e.root->SetActive(false);
    e.ring = GameObject::Create("ring", e.root->transform());
    e.ringSprite = e.ring->AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(GameShapes::Ring));
    e.label = GameObject::Create("label", e.root->transform());
    AnimationClip grow;
    grow.scale = AnimationCurve{{0, 1}, {0.5f, 3}};
    grow.alpha = AnimationCurve{{0, 1}, {0.5f, 0}};
    AnimationClip rise;
    // Shorter than the 0.5 s of grow; the label holds its height until the longer part is done.
    rise.y = AnimationCurve{{0, 0}, {0.25f, 1}};
    e.player = e.root->AddComponent<engine::AnimationPlayer>();
    e.player->AddAnimation(
        "pop", {{e.ring->transform(), e.ringSprite, grow}, {e.label->transform(), nullptr, rise}});
    e.player->playOnEnable = "pop";
    return e;
  }
};

TEST_F(AnimationPlayerTest, PlaysOnceOnActivationHoldsTheEndAndCallsBack) {
  Effect e = Make();
  std::vector<std::string> done;
  e.player->onComplete = [&](const std::string& n) { done.push_back(n); };
  e.root->SetActive(true);
  EXPECT_EQ(e.player->currentAnimation(), "pop");
  Frames(15);  // 0.25 s
  EXPECT_NEAR(e.ring->transform()->localScale().x, 2, 0.05f);
  EXPECT_NEAR(e.label->transform()->localPosition().y, 1, 1e-4f);
  // 45 frames, 0.75 s, pass the end at 0.5 s by a wide margin; a single entry in done shows that
  // the callback does not repeat while the end is held.
  Frames(30);
  EXPECT_EQ(done, std::vector<std::string>{"pop"});
  EXPECT_FALSE(e.player->isPlaying());
  EXPECT_FLOAT_EQ(e.ring->transform()->localScale().x, 3);
  EXPECT_FLOAT_EQ(e.ringSprite->color.a, 0);
  EXPECT_TRUE(e.root->activeSelf());  // not asked to switch itself off
}

TEST_F(AnimationPlayerTest, AReusedCopyStartsFromItsRestPoseEveryTime) {
  Effect e = Make();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    e.root->SetActive(true);
    // From the second round on, this would read 3 if the held end had become the new rest pose.
    EXPECT_FLOAT_EQ(e.ring->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(e.ringSprite->color.a, 1);
    Frames(40);  // done, holding the faded end
    e.root->SetActive(false);
    EXPECT_FLOAT_EQ(e.ring->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(e.label->transform()->localPosition().y, 0);
  }
}

TEST_F(AnimationPlayerTest, CanSwitchItsObjectOffAtTheEnd) {
  Effect e = Make();
  e.player->deactivateOnComplete = true;
  e.root->SetActive(true);
  // One frame short of the 30 that 0.5 s takes; the next three cross the end.
  Frames(29);
  EXPECT_TRUE(e.root->activeSelf());
  Frames(3);
  EXPECT_FALSE(e.root->activeSelf());
}

TEST_F(AnimationPlayerTest, UnknownAnimationOrInactivePlayerRefuses) {
  Effect e = Make();
  EXPECT_FALSE(e.player->Play("pop"));  // its object is off
  e.root->SetActive(true);
  EXPECT_FALSE(e.player->Play("start"));
  EXPECT_EQ(e.player->currentAnimation(), "pop");
  // The second argument asks for looping, so 120 frames are four rounds without an end.
  EXPECT_TRUE(e.player->Play("pop", true));
  Frames(120);  // loops on
  EXPECT_TRUE(e.player->isPlaying());
}

}  // namespace
