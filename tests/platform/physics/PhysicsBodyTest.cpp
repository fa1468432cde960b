// Rigidbodies on Box2D: gravity, forces, sleep, body changes, and the matrix for them.
#include "PhysicsFixture.h"

using namespace engine;

namespace {
GameObject* Shard(const std::string& name, Vector2 pos, int layer = 0) {
  auto* g = GameObject::Create(name);
  g->SetLayer(layer);
  g->transform()->SetPosition(pos);
  g->AddComponent<Rigidbody2D>();
  g->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  g->AddComponent<Recorder>();
  return g;
}
}  // namespace

TEST_F(PhysicsTest, DynamicBodiesFallUnderGravityAndTakeForces) {
  auto* falling = Shard("falling", {0, 0});
  auto* floating = Shard("floating", {5, 0});
  Body(floating)->SetGravityScale(0);
  auto* pushed = Shard("pushed", {10, 0});
  Body(pushed)->SetGravityScale(0);
  Body(pushed)->SetMass(2);
  Body(pushed)->AddForce({2, 0}, ForceMode2D::Impulse);  // +1 unit/s on a mass of 2
  Steps(50);
  EXPECT_NEAR(Body(falling)->velocity().y, -9.81f, 0.01f);
  EXPECT_NEAR(Pos(falling).y, -0.5f * 9.81f, 0.15f);
  EXPECT_EQ(Pos(floating), Vector2(5, 0));
  EXPECT_NEAR(Body(pushed)->velocity().x, 1.f, 1e-4f);
  EXPECT_NEAR(Pos(pushed).x, 11.f, 0.03f);
  // A steady force accelerates it: 10 / 2 for one second.
  for (int i = 0; i < 50; ++i) {
    Body(pushed)->AddForce({10, 0});
    Steps(1);
  }
  EXPECT_NEAR(Body(pushed)->velocity().x, 6.f, 1e-3f);
  // Gravity is a setting.
  Physics2D::gravity = {0, 0};
  Vector2 v = Body(falling)->velocity();
  Steps(10);
  EXPECT_NEAR(Body(falling)->velocity().y, v.y, 1e-4f);
}

TEST_F(PhysicsTest, DynamicBodiesRespectTheMatrixAndSleep) {
  Box("floor", {0, -0.5f}, {40, 1}, 0);
  Physics2D::IgnoreLayerCollision(12, 0);
  auto* ghost = Shard("ghost", {0, 1}, 12);
  auto* solid = Shard("solid", {2, 1}, 11);
  Steps(60);
  EXPECT_LT(Pos(ghost).y, -2.f);
  EXPECT_TRUE(Rec(ghost)->hits.empty());
  EXPECT_NEAR(Pos(solid).y, 0.1f, 0.02f);
  EXPECT_GE(Rec(solid)->HitsFrom("floor"), 1);

  auto* held = Shard("held", {5, 3});
  Body(held)->Sleep();
  Steps(20);
  EXPECT_TRUE(Body(held)->IsSleeping());
  EXPECT_EQ(Pos(held), Vector2(5, 3));
  Body(held)->WakeUp();
  Steps(20);
  EXPECT_LT(Pos(held).y, 2.5f);
}

TEST_F(PhysicsTest, CollidersFollowTheBodyTheyAreGivenAndStayWhenItGoes) {
  // A collider first, a body later: the collider rides on the body from then on.
  auto* g = GameObject::Create("piece");
  g->transform()->SetPosition({0, 5});
  auto* box = g->AddComponent<BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* rb = g->AddComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  Steps(25);
  float y = Pos(g).y;
  EXPECT_LT(y, 4.f);
  EXPECT_NEAR(box->bounds().center.y, y, 1e-4f);
  EXPECT_NEAR(box->bounds().size().x, 1.f, 1e-4f);
  // The body removed: the collider stands still where it was.
  Destroy(rb);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Steps(25);
  EXPECT_EQ(Pos(g).y, y);
  EXPECT_TRUE(Physics2D::OverlapPoint({0, y}));
  // The kind of body can change at any time.
  auto* other = Shard("other", {3, 0});
  Body(other)->SetBodyType(RigidbodyType2D::Static);
  Steps(10);
  EXPECT_EQ(Pos(other), Vector2(3, 0));
  Body(other)->SetBodyType(RigidbodyType2D::Swept);
  Body(other)->SetGravityScale(0);
  Body(other)->SetVelocity({0, 2});
  Steps(10);
  EXPECT_NEAR(Pos(other).y, 0.4f, 1e-4f);
}

TEST_F(PhysicsTest, BadOutlinesAndLayersAreRefusedClearly) {
  auto* g = GameObject::Create("triangle");
  auto* poly = g->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {1, 0}});
  EXPECT_TRUE(Log::Contains("PolygonCollider2D on 'triangle': needs 3 to 8 points, got 2"));
  poly->SetPoints({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_TRUE(Log::Contains("the points enclose no area"));
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
  Steps(2);  // a collider without a shape is harmless
  // A right triangle: the hypotenuse side is empty.
  poly->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}});
  EXPECT_EQ(Physics2D::OverlapPoint({-0.3f, -0.3f}), poly);
  EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0.3f}), nullptr);
  RaycastHit2D hit = Physics2D::Raycast({2, 2}, {-1, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.normal.x, 0.7071f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 0.7071f, 1e-4f);
  // Layers are 0 to 31.
  Physics2D::IgnoreLayerCollision(40, 1);
  EXPECT_TRUE(Log::Contains("Physics2D.IgnoreLayerCollision: layer 40 is not 0 to 31"));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(1, 8));
}
