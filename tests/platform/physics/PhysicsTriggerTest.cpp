// Triggers between bodies Box2D leaves alone (still and kinematic ones), and Box2D's own.
#include "PhysicsFixture.h"

using namespace engine;

namespace {
GameObject* KinematicBlock(const std::string& name, Vector2 pos, Vector2 velocity, int layer = 10) {
  auto* g = GameObject::Create(name);
  g->SetLayer(layer);
  g->transform()->SetPosition(pos);
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  g->AddComponent<BoxCollider2D>()->SetSize({1, 1});
  rb->SetVelocity(velocity);
  g->AddComponent<Recorder>();
  return g;
}
}  // namespace

TEST_F(PhysicsTest, TriggerStaticNoticesAKinematicColliderOnceAndAgainWhenItComesBack) {
  auto* line = Box("failLine", {0, 0}, {10, 0.2f}, 0, true);
  auto* block = KinematicBlock("block", {0, 2}, {0, -3});
  Steps(20);  // 1.2 down: not there yet
  EXPECT_TRUE(Rec(line)->triggers.empty());
  Steps(20);  // overlapping for the last dozen steps
  EXPECT_EQ(Rec(line)->TriggersFrom("block"), 1);
  EXPECT_EQ(Rec(block)->TriggersFrom("failLine"), 1);
  EXPECT_TRUE(Rec(line)->hits.empty());
  Steps(40);  // through and out below
  EXPECT_LT(Pos(block).y, -0.7f);
  Body(block)->SetVelocity({0, 3});
  Steps(40);  // back up through it
  EXPECT_EQ(Rec(line)->TriggersFrom("block"), 2);
  EXPECT_EQ(Rec(block)->TriggersFrom("failLine"), 2);
}

TEST_F(PhysicsTest, TriggerSwitchedOnOverStillBlocksReachesExactlyTheOnesItOverlaps) {
  // A row of still blocks edge to edge, and a blast band over the first two.
  std::vector<GameObject*> blocks;
  for (int i = 0; i < 4; ++i) blocks.push_back(Box("block" + std::to_string(i), {float(i), 0}, {1, 1}, 10));
  auto* blast = Box("blast", {0.5f, 0}, {2.f, 0.6f}, 13, true);
  blast->SetActive(false);
  Steps(2);
  blast->SetActive(true);
  // The first block switches itself off when blown, like a block does.
  Rec(blocks[0])->onTrigger = [&](Collider2D*) { blocks[0]->SetActive(false); };
  Steps(1);
  EXPECT_EQ(Rec(blocks[0])->TriggersFrom("blast"), 1);
  EXPECT_EQ(Rec(blocks[1])->TriggersFrom("blast"), 1);
  EXPECT_EQ(Rec(blocks[2])->TriggersFrom("blast"), 0);  // its edge only touches the band's
  EXPECT_EQ(Rec(blocks[3])->TriggersFrom("blast"), 0);
  EXPECT_EQ(Rec(blast)->triggers.size(), 2u);
  Steps(5);
  EXPECT_EQ(Rec(blocks[1])->TriggersFrom("blast"), 1);  // once, not every step
  // Switched off and on again where it stands: a new entry.
  blast->SetActive(false);
  blast->SetActive(true);
  Steps(1);
  EXPECT_EQ(Rec(blocks[1])->TriggersFrom("blast"), 2);
  EXPECT_EQ(Rec(blocks[0])->TriggersFrom("blast"), 1);  // still off
}

TEST_F(PhysicsTest, TriggerPiecesNoticeOtherTriggersAndTheMatrixHoldsForBoth) {
  // The board moves a piece (itself a trigger) into the clearing trigger above the top row.
  auto* board = GameObject::Create("board");
  auto* piece = Box("piece", {0, 0}, {0.8f, 0.8f}, 21, true, board->transform());
  auto* ignored = Box("ignored", {2, 0}, {0.8f, 0.8f}, 22, true, board->transform());
  auto* clearing = Box("clearing", {0, 3}, {20, 1}, 17, true);
  Physics2D::IgnoreLayerCollision(17, 22);
  Steps(2);
  board->transform()->SetPosition({0, 3});
  Steps(1);
  EXPECT_EQ(Rec(piece)->TriggersFrom("clearing"), 1);
  EXPECT_EQ(Rec(clearing)->TriggersFrom("piece"), 1);
  EXPECT_TRUE(Rec(ignored)->triggers.empty());
  EXPECT_EQ(Rec(clearing)->TriggersFrom("ignored"), 0);
}

TEST_F(PhysicsTest, TriggerAndContactsOfBox2DDynamicBodiesReachBothObjects) {
  auto* floor = Box("floor", {0, -0.5f}, {20, 1});
  auto* sensor = Box("sensor", {0, 2}, {20, 0.5f}, 0, true);
  auto* shard = GameObject::Create("shard");
  shard->transform()->SetPosition({0, 4});
  shard->AddComponent<Rigidbody2D>();
  shard->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  shard->AddComponent<Recorder>();
  Steps(100);
  EXPECT_EQ(Rec(shard)->TriggersFrom("sensor"), 1);
  EXPECT_EQ(Rec(sensor)->TriggersFrom("shard"), 1);
  ASSERT_GE(Rec(shard)->HitsFrom("floor"), 1);
  ASSERT_GE(Rec(floor)->HitsFrom("shard"), 1);
  EXPECT_NEAR(Rec(shard)->hits[0].normal.y, 1.f, 1e-3f);
  EXPECT_NEAR(Rec(floor)->hits[0].normal.y, -1.f, 1e-3f);
  EXPECT_LT(Rec(floor)->hits[0].relativeVelocity.y, -5.f);  // the shard came down fast
  EXPECT_NEAR(Pos(shard).y, 0.1f, 0.02f);                   // and rests on the floor
}
