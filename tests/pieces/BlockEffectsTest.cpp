/*
 * Plays the touch flash, the broken effect, the three blasts and the shard clean-up frame by frame
 * on the small level from BlockTest, and checks when each one ends. Pooled effects are taken
 * through Take and go back by switching themselves off, so those tests watch activeSelf. Shards
 * leave their holder for a static ShardPool instead, so the last two tests watch parents and child
 * counts. Frame counts stand for game time at 60 frames a second.
 */
#include <vector>

#include "BlockFixture.h"
#include "pieces/EffectTouch.h"
#include "pieces/SelfDestructShatter.h"
#include "platform/core/Time.h"
#include "platform/render/ShardHolder.h"
#include "platform/render/ShardPool.h"
#include "platform/render/SpriteRenderer.h"

using engine::GameObject;
using engine::Shape;
using engine::Vector2;

namespace {

using BlockEffectsTest = BlockTest;

// Position comes before activation, so whatever the effect runs on waking already sees its final
// place.
GameObject* Take(ObjectPooler* pool, Vector2 at) {
  GameObject* g = pool->GetPooledObject();
  g->transform()->SetPosition({at.x, at.y, 0});
  g->SetActive(true);
  return g;
}

TEST_F(BlockEffectsTest, TouchFlashHoldsThenGrowsAndFadesOutAndGoesBackToItsPool) {
  GameObject* g = Take(pools->effectTouchTgtlPlooer, {1, 1});
  auto* fx = g->GetComponent<EffectTouch>();
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(fx->spriteRenderer, nullptr);
  EXPECT_FLOAT_EQ(fx->timeDuration, 1.f);
  Frames(5);  // the first 0.1 s: plain white at full size
  EXPECT_EQ(fx->spriteRenderer->color, engine::Color::white());
  EXPECT_FLOAT_EQ(g->transform()->localScale().x, 1.f);

  float lastScale = 1, lastAlpha = 1;
  int frames = 5;
  // The cap of 200 frames makes an effect that never ends fail the count check below instead of
  // hanging the run.
  while (g->activeSelf() && frames < 200) {
    Frames(1);
    ++frames;
    const float s = g->transform()->localScale().x, a = fx->spriteRenderer->color.a;
    ASSERT_GE(s, lastScale) << frames;
    ASSERT_LE(a, lastAlpha) << frames;
    ASSERT_LE(s, 1.7f + 1e-4f);
    // Values from the frame that switches the object off are not kept, so the checks after the
    // loop see the last visible frame.
    if (g->activeSelf()) {
      lastScale = s;
      lastAlpha = a;
    }
  }
  // About 0.1 s + timeDuration, reaching its full size and no opacity.
  EXPECT_GE(frames, 64);
  // 0.1 s of hold plus 1 s of timeDuration is 66 frames; the range allows two either way.
  EXPECT_LE(frames, 68);
  EXPECT_NEAR(lastScale, 1.7f, 0.01f);
  EXPECT_NEAR(lastAlpha, 0.f, 0.01f);
  EXPECT_FLOAT_EQ(g->transform()->localScale().z, 0.f);
  // Taken again, it starts over.
  EXPECT_EQ(pools->effectTouchTgtlPlooer->GetPooledObject(), g);
  // The call above only looked the object up and left it inactive, so Take gets the same one and g
  // and fx still apply.
  Take(pools->effectTouchTgtlPlooer, {0, 0});
  EXPECT_FLOAT_EQ(g->transform()->localScale().x, 1.f);
  EXPECT_FLOAT_EQ(fx->colora, 1.f);
}

TEST_F(BlockEffectsTest, TouchFlashAndBrokenEffectRunOnGameTime) {
  GameObject* flash = Take(pools->effectTouchSquarePooler, {0, 0});
  GameObject* broken = Take(pools->brokenPooler, {0, 0});
  engine::Time::timeScale = 0;
  // Two seconds of real frames, longer than either effect lasts, so one that ignored timeScale
  // would be gone by now.
  Frames(120);
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_TRUE(broken->activeSelf());
  EXPECT_FLOAT_EQ(flash->transform()->localScale().x, 1.f);
  engine::Time::timeScale = 1;
  Frames(57);  // 0.95 s of game time
  EXPECT_TRUE(broken->activeSelf());
  Frames(6);
  EXPECT_FALSE(broken->activeSelf());
  EXPECT_TRUE(flash->activeSelf());  // 0.1 s longer: its hold comes first
  // 57 + 6 + 6 frames are 1.15 s, just past the flash's 1.1 s; at 63 frames (1.05 s) only the
  // broken effect had ended.
  Frames(6);
  EXPECT_FALSE(flash->activeSelf());
}

TEST_F(BlockEffectsTest, BlastsSwitchThemselvesOffAndTheirLookNeverChangesTheirReach) {
  for (ObjectPooler* pool :
       {pools->effectBoomHorizontalPooler, pools->effectBoomVerticalPooler, pools->effectBoomSquarePooler}) {
    GameObject* g = Take(pool, {0, 0.59f});
    EXPECT_EQ(g->layer(), 13);
    auto* trigger = g->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    // Taken before any frame runs, to compare with the size in the middle of the animation.
    const Vector2 size = trigger->bounds().size();
    Frames(12);
    EXPECT_TRUE(g->activeSelf()) << pool->gameObject()->name();
    EXPECT_EQ(Vector2(trigger->bounds().size()), size) << pool->gameObject()->name();
    Frames(30);
    EXPECT_FALSE(g->activeSelf()) << pool->gameObject()->name();
  }
}

TEST_F(BlockEffectsTest, ShardCleanUpTakesFallenPiecesThenTheEmptyHolder) {
  GameObject* holder = GameObject::Create("Shards", shattered->transform());
  std::vector<GameObject*> pieces;
  // The two middle heights lie close on either side of -15, which pins the limit between -14.9 and
  // -15.1.
  for (float y : {0.f, -14.9f, -15.1f, -40.f}) {
    GameObject* p = GameObject::Create("Shard", holder->transform());
    p->transform()->SetPosition({0, y, 0});
    pieces.push_back(p);
  }
  holder->AddComponent<SelfDestructShatter>();
  // Gone from the holder and switched off: kept by the shard pool for the next break.
  auto held = [&](GameObject* p) { return p->transform()->parent() == holder->transform(); };
  // The count is static and may not start at zero, so only the difference is checked.
  const int kept = engine::ShardPool::freePieces();
  Frames(1);
  EXPECT_TRUE(held(pieces[0]));
  EXPECT_TRUE(held(pieces[1]));
  EXPECT_FALSE(held(pieces[2]));
  EXPECT_FALSE(held(pieces[3]));
  EXPECT_FALSE(pieces[3]->activeInHierarchy());
  EXPECT_EQ(engine::ShardPool::freePieces(), kept + 2);
  // The holder's own height does not count: a piece's world height does.
  holder->transform()->SetPosition({0, -10, 0});
  // With the holder at -10 the first piece stands at -10 and stays, while the second goes from
  // -14.9 to -24.9 and is taken.
  Frames(1);
  EXPECT_TRUE(held(pieces[0]));
  EXPECT_FALSE(held(pieces[1]));
  pieces[0]->transform()->SetPosition({0, -20, 0});
  // Two frames leave time for the last piece to go and then for the emptied holder to follow.
  Frames(2);
  EXPECT_EQ(shattered->transform()->childCount(), 0);
  EXPECT_FALSE(holder->activeInHierarchy());
  EXPECT_FALSE(holder->GetComponent<SelfDestructShatter>()->enabled());
  // The next break takes the holder and its pieces back from the pool.
  EXPECT_EQ(engine::ShardPool::TakeHolder(shattered->transform()), holder);
  // The piece given back last comes out first. It returns switched off and at local zero, not at
  // the height where it was taken.
  EXPECT_EQ(engine::ShardPool::TakePiece(holder->transform()), pieces[0]);
  EXPECT_FALSE(pieces[0]->activeSelf());
  EXPECT_EQ(Vector2(pieces[0]->transform()->localPosition()), Vector2(0, 0));
}

TEST_F(BlockEffectsTest, ShardCleanUpTakesEveryPieceOnceTheHolderHasFadedOut) {
  GameObject* holder = GameObject::Create("Shards", shattered->transform());
  auto* fade = holder->AddComponent<engine::ShardHolder>();
  fade->fadeDelay = 0.1f;
  fade->fadeDuration = 0.2f;
  // Without gravity no piece can reach the height limit, so only the fade can explain their
  // removal.
  fade->gravityScale = 0;
  for (int i = 0; i < 3; ++i)
    GameObject::Create("Shard", holder->transform())->AddComponent<engine::SpriteRenderer>();
  holder->AddComponent<SelfDestructShatter>();
  fade->Begin();
  Frames(12);  // 0.2 s: half faded, still in sight
  EXPECT_EQ(holder->transform()->childCount(), 3);
  Frames(12);  // past the fade: out of sight though none has fallen
  EXPECT_EQ(holder->transform()->childCount(), 0);
  Frames(1);
  EXPECT_FALSE(holder->activeInHierarchy());
}

}  // namespace
