// Contact and trigger delivery: after the step, to both objects, safe to act on.
#include "PhysicsFixture.h"

using namespace engine;

TEST_F(PhysicsTest, EventsArriveAfterTheStepWithTheWorldFreeToChange) {
  Box("block", {0, 3}, {1, 1}, 10);
  auto* ball = Ball("ball", {0, 0}, {0, 20});
  GameObject* spawned = nullptr;
  Rec(ball)->onCollision = [&](const Collision2D& c) {
    if (spawned) return;
    EXPECT_EQ(c.gameObject->name(), "block");
    EXPECT_EQ(c.otherCollider->gameObject(), ball);
    EXPECT_TRUE(Body(ball)->velocity().y < 0);  // already reflected: the step is over
    // Bodies may be made and the world queried from inside a handler.
    spawned = Box("spawned", {0, -3}, {1, 1}, 10);
    RaycastHit2D down = Physics2D::Raycast(Pos(ball), {0, -1}, 50, 1 << 10);
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider->gameObject(), spawned);
  };
  int step = 0;
  while (Rec(ball)->hits.empty() && step++ < 50) Steps(1);
  ASSERT_EQ(Rec(ball)->hits.size(), 1u);
  // The handler saw the ball where the step left it.
  EXPECT_EQ(Rec(ball)->hits[0].ownPosition, Pos(ball));
  EXPECT_EQ(Rec(GameObject::Find("block"))->hits.size(), 1u);
  // The new block stops the ball on its way down.
  Steps(30);
  EXPECT_EQ(Rec(ball)->HitsFrom("spawned"), 1);
  EXPECT_EQ(Rec(spawned)->HitsFrom("ball"), 1);
}

TEST_F(PhysicsTest, SwitchingOffOrDestroyingInsideAnEventDropsTheRestOfItsEvents) {
  enum class Act { DeactivateSelf, DestroySelf, OtherSwitchesItOff };
  for (Act act : {Act::DeactivateSelf, Act::DestroySelf, Act::OtherSwitchesItOff}) {
    SetUp();
    auto* block = Box("block", {0, 0}, {1, 1}, 10);
    // Three balls reach the block in the same step.
    GameObject* balls[] = {Ball("a", {-1, 0}, {25, 0}), Ball("b", {1, 0}, {-25, 0}),
                           Ball("c", {0, 1}, {0, -25})};
    int blockHeard = 0;
    Rec(block)->onCollision = [&](const Collision2D&) {
      ++blockHeard;
      if (act == Act::DeactivateSelf) block->SetActive(false);
      if (act == Act::DestroySelf) DestroyImmediate(block);
    };
    for (GameObject* b : balls)
      Rec(b)->onCollision = [&](const Collision2D& c) {
        if (act == Act::OtherSwitchesItOff) c.gameObject->SetActive(false);
      };
    Steps(1);
    int ballsHeard = 0;
    for (GameObject* b : balls) ballsHeard += static_cast<int>(Rec(b)->hits.size());
    EXPECT_EQ(ballsHeard, 1) << static_cast<int>(act);
    EXPECT_EQ(blockHeard, act == Act::OtherSwitchesItOff ? 0 : 1) << static_cast<int>(act);
    Steps(20);  // and nothing is left over for later steps
    ballsHeard = 0;
    for (GameObject* b : balls) ballsHeard += static_cast<int>(Rec(b)->hits.size());
    EXPECT_EQ(ballsHeard, 1);
    TearDown();
  }
}

TEST_F(PhysicsTest, EventsReachTheBodyObjectWhenTheColliderSitsOnAChild) {
  Box("wall", {2, 0}, {0.2f, 4});
  auto* root = GameObject::Create("ballRoot");
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Swept);
  rb->SetGravityScale(0);
  root->AddComponent<Recorder>();
  auto* shape = GameObject::Create("ballShape", root->transform());
  shape->transform()->SetLocalPosition({0.5f, 0});
  auto* circle = shape->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.1f);
  shape->AddComponent<Recorder>();
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  rb->SetVelocity({5, 0});
  Steps(20);
  EXPECT_EQ(Rec(shape)->HitsFrom("wall"), 1);
  EXPECT_EQ(Rec(root)->HitsFrom("wall"), 1);
  // The offset child reached the wall, not the body's origin.
  EXPECT_NEAR(Rec(root)->hits[0].point.x, 1.9f, 3e-3f);
  EXPECT_NEAR(Rec(root)->hits[0].ownPosition.x, 1.3f, 3e-3f);
}

TEST_F(PhysicsTest, Box2DBodiesMayBeSwitchedOffAndMadeInsideTheirContacts) {
  Box("floor", {0, -0.5f}, {20, 1});
  auto* shard = GameObject::Create("shard");
  shard->transform()->SetPosition({0, 1});
  shard->AddComponent<Rigidbody2D>();
  shard->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  auto* rec = shard->AddComponent<Recorder>();
  GameObject* next = nullptr;
  rec->onCollision = [&](const Collision2D&) {
    shard->SetActive(false);
    next = GameObject::Create("next");
    next->transform()->SetPosition({3, 1});
    next->AddComponent<Rigidbody2D>();
    next->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  };
  Steps(60);
  ASSERT_EQ(rec->hits.size(), 1u);
  ASSERT_NE(next, nullptr);
  EXPECT_NEAR(Pos(next).y, 0.1f, 0.02f);  // fell and landed
  EXPECT_EQ(Physics2D::OverlapPoint(Pos(shard)), nullptr);
}
