// Remembered answers: GetComponent's per-type look-ups and a transform's world matrix must follow
// every change that could make them stale.
#include "EngineFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {
struct Base : Behaviour {};
struct Derived : Base {};
struct Other : Behaviour {};

class LookupTest : public EngineTest {};

TEST_F(LookupTest, GetComponentFollowsBehavioursAddedAndDestroyed) {
  GameObject* g = GameObject::Create("g");
  EXPECT_EQ(g->GetComponent<Base>(), nullptr);  // a miss is remembered too...
  auto* d = g->AddComponent<Derived>();
  EXPECT_EQ(g->GetComponent<Base>(), d);  // ...and forgotten when a behaviour comes
  EXPECT_EQ(g->GetComponent<Derived>(), d);
  EXPECT_EQ(g->GetComponent<Other>(), nullptr);
  auto* o = g->AddComponent<Other>();
  EXPECT_EQ(g->GetComponent<Other>(), o);
  EXPECT_EQ(g->GetComponent<Base>(), d);

  Destroy(d);  // outside a frame: gone at once
  EXPECT_EQ(g->GetComponent<Base>(), nullptr);
  EXPECT_EQ(g->GetComponent<Derived>(), nullptr);
  EXPECT_EQ(g->GetComponent<Other>(), o);

  // More types asked of one object than it remembers: every answer stays right.
  struct T1 : Behaviour {};
  struct T2 : Behaviour {};
  struct T3 : Behaviour {};
  struct T4 : Behaviour {};
  struct T5 : Behaviour {};
  struct T6 : Behaviour {};
  struct T7 : Behaviour {};
  struct T8 : Behaviour {};
  auto* t8 = g->AddComponent<T8>();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(g->GetComponent<T1>(), nullptr);
    EXPECT_EQ(g->GetComponent<T2>(), nullptr);
    EXPECT_EQ(g->GetComponent<T3>(), nullptr);
    EXPECT_EQ(g->GetComponent<T4>(), nullptr);
    EXPECT_EQ(g->GetComponent<T5>(), nullptr);
    EXPECT_EQ(g->GetComponent<T6>(), nullptr);
    EXPECT_EQ(g->GetComponent<T7>(), nullptr);
    EXPECT_EQ(g->GetComponent<T8>(), t8);
    EXPECT_EQ(g->GetComponent<Other>(), o);
  }
}

TEST_F(LookupTest, WorldPositionFollowsParentsMovedTurnedAndChanged) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a->transform());
  GameObject* c = GameObject::Create("c", b->transform());
  c->transform()->SetLocalPosition({1, 0, 0});
  EXPECT_EQ(Vector2(c->transform()->position()), Vector2(1, 0));
  a->transform()->SetLocalPosition({0, 5, 0});  // a grandparent moves
  EXPECT_EQ(Vector2(c->transform()->position()), Vector2(1, 5));
  b->transform()->SetLocalScale(2);  // a parent grows
  EXPECT_EQ(Vector2(c->transform()->position()), Vector2(2, 5));
  b->transform()->SetLocalRotation(90);  // and turns
  EXPECT_NEAR(c->transform()->position().x, 0, 1e-5f);
  EXPECT_NEAR(c->transform()->position().y, 7, 1e-5f);

  // Moved under another parent, keeping its local place, then that parent moves.
  GameObject* d = GameObject::Create("d");
  d->transform()->SetLocalPosition({-3, 0, 0});
  c->transform()->SetParent(d->transform(), false);
  EXPECT_EQ(Vector2(c->transform()->position()), Vector2(-2, 0));
  d->transform()->SetLocalPosition({-4, 0, 0});
  EXPECT_EQ(Vector2(c->transform()->position()), Vector2(-3, 0));
  // A root again.
  c->transform()->SetParent(nullptr, false);
  EXPECT_EQ(Vector2(c->transform()->position()), Vector2(1, 0));
}
}  // namespace
