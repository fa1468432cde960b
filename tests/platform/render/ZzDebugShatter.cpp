/*
 * Prints the position and velocity of one shattered piece beside a plain falling body every ten
 * frames, for comparison by eye; it asserts nothing.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "platform/core/EngineFixture.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShatter.h"
using namespace engine;
class ZzDbg : public EngineTest {};
TEST_F(ZzDbg, Fall) {
  GameObject* g = GameObject::Create("b");
  g->AddComponent<SpriteRenderer>(Sprite::Create(Shape::Square, 100, 100));
  auto* s = g->AddComponent<SpriteShatter>();
  s->explosionForce = {3, 3}; s->lift = 0;
  s->Shatter();
  // The holder and its pieces exist only after Shatter.
  GameObject* p = s->holder()->transform()->GetChild(0)->gameObject();
  auto* rb = p->GetComponent<Rigidbody2D>();
  // A body with no push, to show the fall alone.
  GameObject* q = GameObject::Create("q");
  auto* rq = q->AddComponent<Rigidbody2D>();
  for (int i = 0; i < 8; ++i) {
    // Printed before stepping, so row 0 is the state straight after the burst.
    printf("%d pos %.3f %.3f v %.3f %.3f awake %d | q %.3f v %.3f\n", i, p->transform()->position().x, p->transform()->position().y, rb->velocity().x, rb->velocity().y, rb->IsAwake(), q->transform()->position().y, rq->velocity().y);
    Frames(10);
  }
}
