// Ray, box and circle casts, overlaps, and colliders that move, leave and come back.
#include "PhysicsFixture.h"

using namespace engine;

namespace {
constexpr int L(int layer) { return 1 << layer; }
}  // namespace

class PhysicsQueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Along +x from the origin: a block (10), an aim target (16, a trigger), a wall (0).
    Box("block", {2, 0}, {1, 1}, 10);
    Box("target", {4, 0}, {1, 1}, 16, true);
    Box("wall", {6, 0}, {1, 3}, 0);
  }
};

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestColliderInTheMask) {
  struct Case {
    int mask;
    float distance;
    const char* want;  // nullptr: a miss
    float at;          // x of the face hit
  };
  const Case cases[] = {
      {L(10), 50, "block", 1.5f},         {L(16), 50, "target", 3.5f},
      {L(0), 50, "wall", 5.5f},           {Physics2D::AllLayers, 50, "block", 1.5f},
      {L(16) | L(0), 50, "target", 3.5f}, {L(5), 50, nullptr, 0},
      {L(10), 1.4f, nullptr, 0},          {L(10), Physics2D::Infinity, "block", 1.5f},
  };
  for (const Case& c : cases) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0.2f}, {3, 0}, c.distance, c.mask);
    if (!c.want) {
      EXPECT_FALSE(hit) << c.mask;
      continue;
    }
    ASSERT_TRUE(hit) << c.mask;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.want);
    EXPECT_NEAR(hit.point.x, c.at, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-5f);
    EXPECT_NEAR(hit.distance, c.at, 1e-5f);
    if (c.distance < 1000) {
      EXPECT_NEAR(hit.fraction, c.at / c.distance, 1e-5f);
    }
    EXPECT_EQ(hit.transform, hit.collider->transform());
  }
  // All of them, nearest first.
  auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 50, Physics2D::AllLayers);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject()->name(), "block");
  EXPECT_EQ(all[2].collider->gameObject()->name(), "wall");
}

TEST_F(PhysicsQueryTest, QueriesCanSkipTriggersAndStartInsideColliders) {
  Physics2D::queriesHitTriggers = false;
  EXPECT_EQ(Physics2D::Raycast({3, 0}, {1, 0}, 50).collider->gameObject()->name(), "wall");
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
  Physics2D::queriesHitTriggers = true;
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0})->gameObject()->name(), "target");

  // From inside the block: it is hit at once, unless queries may not start inside.
  RaycastHit2D in = Physics2D::Raycast({2, 0}, {1, 0}, 50);
  ASSERT_TRUE(in);
  EXPECT_EQ(in.collider->gameObject()->name(), "block");
  EXPECT_EQ(in.distance, 0.f);
  Physics2D::queriesStartInColliders = false;
  EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}, 50).collider->gameObject()->name(), "target");
  // Settings go back to their defaults with a new run.
  Engine::ResetRun();
  EXPECT_TRUE(Physics2D::queriesStartInColliders);
}

TEST_F(PhysicsQueryTest, BoxAndCircleCastsReportWhereTheShapeFirstTouches) {
  RaycastHit2D box = Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 50, L(10) | L(0));
  ASSERT_TRUE(box);
  EXPECT_EQ(box.collider->gameObject()->name(), "block");
  EXPECT_NEAR(box.distance, 1.25f, 0.02f);  // its front face meets the block's face at x = 1.5
  EXPECT_NEAR(box.point.x, 1.5f, 0.01f);
  EXPECT_NEAR(box.normal.x, -1.f, 1e-4f);
  EXPECT_NEAR(box.centroid.x, box.distance, 1e-5f);
  // Turned 45 degrees the box reaches further ahead with its corner.
  RaycastHit2D turned = Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 45, {1, 0}, 50, L(10));
  ASSERT_TRUE(turned);
  EXPECT_NEAR(turned.distance, 1.5f - 0.3536f, 0.02f);
  EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 50, L(3)));
  EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 0, {-1, 0}, 50, L(10)));

  RaycastHit2D circle = Physics2D::CircleCast({0, 0}, 0.25f, {1, 0}, 50, L(0));
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle.collider->gameObject()->name(), "wall");
  EXPECT_NEAR(circle.distance, 5.25f, 1e-5f);
  EXPECT_NEAR(circle.point.x, 5.5f, 1e-5f);
  EXPECT_NEAR(circle.normal.x, -1.f, 1e-5f);

  auto along = Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 50, Physics2D::AllLayers);
  ASSERT_EQ(along.size(), 3u);
  EXPECT_LT(along[0].distance, along[1].distance);
  EXPECT_LT(along[1].distance, along[2].distance);
}

TEST_F(PhysicsQueryTest, StandingBoxCastAndOverlapsFindWhatIsInsideByLayer) {
  // The win check: a box over the board, no movement, against the blocks' layer.
  Box("block2", {2, 3}, {1, 1}, 10);
  Box("outside", {2, 10}, {1, 1}, 10);
  std::vector<RaycastHit2D> hits;
  EXPECT_EQ(Physics2D::BoxCastAll({2, 1}, {4, 6}, 0, {0, 0}, 0, L(10), hits), 2);
  EXPECT_EQ(Physics2D::BoxCastAll({2, 1}, {4, 6}, 0, {0, 0}, 0, L(11), hits), 0);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(Physics2D::OverlapBoxAll({2, 1}, {4, 6}, 0, L(10)).size(), 2u);
  // Touching is not overlapping; crossing by a hair more is.
  EXPECT_EQ(Physics2D::OverlapBox({1.f, 0}, {1, 1}, 0, L(10)), nullptr);
  EXPECT_NE(Physics2D::OverlapBox({1.01f, 0}, {1, 1}, 0, L(10)), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({0.9f, 0}, 0.65f, L(10))->gameObject()->name(), "block");
  EXPECT_EQ(Physics2D::OverlapCircle({0.9f, 0}, 0.6f, L(10)), nullptr);
  EXPECT_EQ(Physics2D::OverlapPointAll({4, 0}, Physics2D::AllLayers).size(), 1u);
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}, L(10)), nullptr);
}

TEST_F(PhysicsTest, MovingAContainerMovesEveryBodyUnderIt) {
  auto* board = GameObject::Create("board");
  Box("still", {0, 5}, {1, 1}, 10, false, board->transform());
  auto* kin = GameObject::Create("kinematic", board->transform());
  kin->SetLayer(10);
  kin->transform()->SetLocalPosition({3, 5});
  kin->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  kin->AddComponent<BoxCollider2D>();
  auto* ball = Ball("ball", {0, 0}, {0, 10});
  Steps(1);
  board->transform()->SetPosition({0, -2});  // the board steps down
  // Seen at once by a cast, before any step.
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, 50, L(10)).point.y, 2.5f, 1e-5f);
  EXPECT_NEAR(Physics2D::Raycast({3, 0}, {0, 1}, 50, L(10)).point.y, 2.5f, 1e-5f);
  // And by the ball: it bounces off the block where the block is now.
  Steps(30);
  ASSERT_EQ(Rec(ball)->HitsFrom("still"), 1);
  EXPECT_NEAR(Rec(ball)->hits[0].point.y, 2.5f, 3e-3f);
  // Turning the container turns what is on it.
  board->transform()->SetPosition({0, 0});
  board->transform()->SetRotation(90);
  EXPECT_NEAR(Physics2D::Raycast({-10, 0}, {1, 0}, 50, L(10)).point.x, -5.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, SwitchedOffCollidersLeaveTheWorldAtOnceAndComeBack) {
  GameObject* block = GameObject::Find("block");
  auto first = [] {
    RaycastHit2D h = Physics2D::Raycast({0, 0}, {1, 0}, 50);
    return h ? h.collider->gameObject()->name() : std::string("-");
  };
  ASSERT_EQ(first(), "block");
  block->SetActive(false);
  EXPECT_EQ(first(), "target");
  block->SetActive(true);
  EXPECT_EQ(first(), "block");
  block->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(first(), "target");
  block->GetComponent<BoxCollider2D>()->SetEnabled(true);
  EXPECT_EQ(first(), "block");
  // Under a switched-off parent.
  auto* holder = GameObject::Create("holder");
  block->transform()->SetParent(holder->transform());
  holder->SetActive(false);
  EXPECT_EQ(first(), "target");
  holder->SetActive(true);
  EXPECT_EQ(first(), "block");
  // A body switched off takes its colliders with it.
  auto* kin = GameObject::Create("kin");
  kin->transform()->SetPosition({1, 0});
  kin->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  kin->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  EXPECT_EQ(first(), "kin");
  kin->SetActive(false);
  EXPECT_EQ(first(), "block");
  kin->SetActive(true);
  EXPECT_EQ(first(), "kin");
  Destroy(kin);
  EXPECT_EQ(first(), "block");
}
