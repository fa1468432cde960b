#include <gtest/gtest.h>

#include <vector>

#include "pieces/PieceArt.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShardHolder.h"
#include "platform/render/ShardPool.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShatter.h"

using engine::GameObject;
using engine::Shape;
using engine::SpriteRenderer;
using engine::SpriteShatter;
using engine::Vector2;

namespace {

class SpriteShatterTest : public EngineTest {
 protected:
  // A one-unit sprite at `at` with two children before the holder, as blocks have them.
  static SpriteShatter* Make(Shape shape, Vector2 at = {0, 0}) {
    GameObject* g = GameObject::Create("block");
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* r = g->AddComponent<SpriteRenderer>(engine::Sprite::Create(shape, 100, 100));
    r->sortingLayerName = "Board";
    r->sortingOrder = 4;
    // An opacity other than 1 lets the fade test tell the sprite's own alpha from a plain full
    // one.
    r->color = engine::Color(1, 1, 1, 0.8f);
    GameObject::Create("label", g->transform());
    GameObject::Create("target", g->transform());
    auto* s = g->AddComponent<SpriteShatter>();
    // The label and target take child places 0 and 1, so the holder belongs at 2, where the tests
    // look it up.
    s->holderIndex = 2;
    return s;
  }
  // Copies the pointers out, so a test can keep them while the holder's children change. The
  // holder must not be null, and the objects still belong to the scene.
  static std::vector<GameObject*> Pieces(GameObject* holder) {
    std::vector<GameObject*> out;
    for (engine::Transform* t : holder->transform()->children()) out.push_back(t->gameObject());
    return out;
  }
};

TEST_F(SpriteShatterTest, SetUpHangsInactivePiecesCoveringTheSpriteUnderTheHolder) {
  // Placed off the origin so that a piece given a world position where a local one is due fails
  // the check below.
  SpriteShatter* s = Make(PieceArt::Square, {2, 1});
  s->SetUp();
  GameObject* holder = s->holder();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(s->transform()->GetChild(2)->gameObject(), holder);
  ASSERT_NE(holder->GetComponent<engine::ShardHolder>(), nullptr);
  std::vector<GameObject*> pieces = Pieces(holder);
  ASSERT_EQ(pieces.size(), 16u);
  float area = 0;
  for (GameObject* p : pieces) {
    EXPECT_FALSE(p->activeSelf());
    auto* r = p->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sortingLayerName, "Board");
    EXPECT_EQ(r->sortingOrder, 4);
    const Vector2 size = r->sprite->worldSize();
    area += size.x * size.y;
    // Each piece sits where its part of the picture was.
    Vector2 local = p->transform()->localPosition();
    // The sprite is one unit wide and centred on its object, so a UV centre less 0.5 is the local
    // position: 0.125 across the picture is -0.375 from the middle.
    Vector2 uvCentre = (r->sprite->uvMin + r->sprite->uvMax) * 0.5f;
    EXPECT_NEAR(local.x, uvCentre.x - 0.5f, 1e-4f);
    EXPECT_NEAR(local.y, uvCentre.y - 0.5f, 1e-4f);
  }
  EXPECT_NEAR(area, 1.f, 1e-3f);  // the grid covers the sprite exactly once
  // Setting up alone must not change what the player sees; the sprite is hidden only by Shatter.
  EXPECT_TRUE(s->GetComponent<SpriteRenderer>()->enabled());
}

TEST_F(SpriteShatterTest, EmptyPartsOfATriangleMakeNoPieces) {
  SpriteShatter* square = Make(PieceArt::Square);
  SpriteShatter* triangle = Make(PieceArt::TriangleTopRight);
  square->SetUp();
  triangle->SetUp();
  const size_t full = Pieces(square->holder()).size(), half = Pieces(triangle->holder()).size();
  EXPECT_LT(half, full);
  EXPECT_GE(half, 6u);
  // What is left lies on the top-right side of the diagonal.
  for (GameObject* p : Pieces(triangle->holder())) {
    Vector2 c = p->transform()->localPosition();
    // The diagonal is x + y = 0. The margin admits pieces that straddle it, such as one centred at
    // (-0.125, 0.125) with sum 0, but not one at (-0.375, 0.125) with sum -0.25.
    EXPECT_GT(c.x + c.y, -0.2f) << c.x << ", " << c.y;
  }
}

TEST_F(SpriteShatterTest, ShatterHidesTheSpriteAndThrowsThePiecesOutwardUnderGravity) {
  SpriteShatter* s = Make(PieceArt::Square, {1, 2});
  s->explosionForce = {3, 3};
  // With no lift or spin the burst is the only push, which the upward limit of 3 units a second
  // below relies on.
  s->lift = 0;
  s->spin = 0;
  s->SetUp();
  GameObject* holder = s->holder();
  std::vector<GameObject*> pieces = Pieces(holder);
  std::vector<Vector2> start;
  // World positions are taken before the burst, since both the direction and the distance moved
  // are measured from them.
  for (GameObject* p : pieces) start.push_back(p->transform()->position());
  s->Shatter();
  EXPECT_TRUE(s->shattered());
  EXPECT_FALSE(s->GetComponent<SpriteRenderer>()->enabled());
  Frames(15);  // a quarter of a second
  int outward = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    ASSERT_TRUE(pieces[i]->activeInHierarchy());
    Vector2 now = pieces[i]->transform()->position();
    // The burst starts from the object's position, (1, 2), so each piece's outward direction is
    // its start less that point.
    Vector2 away = (start[i] - Vector2(1, 2)).normalized(), moved = now - start[i];
    // Adds one when a piece has moved more than 0.2 units along its own outward direction; the
    // total must match the number of pieces.
    outward += Vector2::Dot(away, moved) > 0.2f;
    // At 3 units a second, 0.25 s without gravity would raise a piece by 0.75 at most.
    EXPECT_LT(now.y - start[i].y, 3 * 0.25f + 1e-3f);  // gravity holds every piece back
  }
  EXPECT_EQ(outward, static_cast<int>(pieces.size()));
  // Later they are all falling.
  Frames(60);
  for (GameObject* p : pieces) EXPECT_LT(p->GetComponent<engine::Rigidbody2D>()->velocity().y, 0);
}

// A second break takes the first one's pieces from the pool and makes what it lacks; on a
// turned, scaled board every piece still flies away from the block's centre.
TEST_F(SpriteShatterTest, ASecondBreakFromThePoolTakesFreshPiecesAndThrowsThemOutwardOnATurnedBoard) {
  SpriteShatter* first = Make(PieceArt::Square);
  first->Shatter();
  GameObject* used = first->holder();
  ASSERT_NE(used, nullptr);
  std::vector<GameObject*> old = Pieces(used);
  old.front()->transform()->SetLocalRotation(40);  // as a flying piece would leave it
  old.front()->transform()->SetLocalScale(3);
  old.front()->SetLayer(5);
  engine::ShardPool::GiveHolder(used);
  // One short: the break makes its last piece.
  GameObject* elsewhere = engine::ShardPool::TakePiece(GameObject::Create("elsewhere")->transform());
  ASSERT_EQ(engine::ShardPool::freePieces(), 15);

  GameObject* board = GameObject::Create("board");
  board->transform()->SetPosition({3, -1, 0});
  board->transform()->SetLocalRotation(30);
  board->transform()->SetLocalScale(2);
  SpriteShatter* s = Make(PieceArt::Square);
  s->transform()->SetParent(board->transform(), false);
  s->transform()->SetLocalPosition({1, 0.5f, 0});
  s->explosionForce = {3, 3};
  s->lift = 0;
  s->SetUp();
  std::vector<GameObject*> pieces = Pieces(s->holder());
  ASSERT_EQ(pieces.size(), 16u);
  EXPECT_EQ(engine::ShardPool::freePieces(), 0);
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_FALSE(pieces[i]->activeSelf());
    EXPECT_EQ(pieces[i]->transform()->localRotation(), 0);
    EXPECT_EQ(pieces[i]->transform()->localScale().x, 1);
    EXPECT_EQ(pieces[i]->layer(), s->holder()->layer());
    EXPECT_NE(pieces[i], elsewhere);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(pieces[i], pieces[j]);
  }
  std::vector<Vector2> start;
  for (GameObject* p : pieces) start.push_back(p->transform()->position());
  const Vector2 centre = s->transform()->position();
  s->Shatter();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Vector2 v = pieces[i]->GetComponent<engine::Rigidbody2D>()->velocity();
    // Outward within the throw's 20 degree turn.
    EXPECT_GT(Vector2::Dot(v.normalized(), (start[i] - centre).normalized()), 0.9f) << i;
  }
}

TEST_F(SpriteShatterTest, PiecesFadeOutAfterTheirDelay) {
  SpriteShatter* s = Make(PieceArt::Square);
  // The fade runs from 0.2 s to 0.6 s; the checks fall at 0.1 s, 0.4 s and 0.7 s.
  s->fadeDelay = 0.2f;
  s->fadeDuration = 0.4f;
  s->Shatter();  // sets itself up first
  GameObject* piece = Pieces(s->holder()).front();
  auto* r = piece->GetComponent<SpriteRenderer>();
  Frames(6);
  EXPECT_FLOAT_EQ(r->color.a, 0.8f);  // the sprite's own opacity, until the fade begins
  Frames(18);                         // 0.4 s: half way through the fade
  // Half of 0.8 is left. One frame changes alpha by about 0.033, so the tolerance forgives being a
  // frame out.
  EXPECT_NEAR(r->color.a, 0.4f, 0.05f);
  Frames(18);
  EXPECT_FLOAT_EQ(r->color.a, 0.f);
  EXPECT_FALSE(r->enabled());
  EXPECT_TRUE(GameObject::IsAlive(piece));  // faded, not gone: clearing up is the owner's call
}

TEST_F(SpriteShatterTest, HolderMovedElsewhereKeepsItsPiecesAndTheNextSetUpMakesANewOne) {
  SpriteShatter* s = Make(PieceArt::Square);
  GameObject* elsewhere = GameObject::Create("shards");
  s->SetUp();
  s->Shatter();
  GameObject* first = s->holder();
  // The holder must leave the sprite's object before that is switched off, or its pieces would be
  // switched off with it.
  first->transform()->SetParent(elsewhere->transform(), true);
  const size_t n = Pieces(first).size();
  Vector2 before = Pieces(first).front()->transform()->position();
  // The sprite's object goes away for a while, as a pooled block does.
  s->gameObject()->SetActive(false);
  Frames(10);
  ASSERT_TRUE(GameObject::IsAlive(first));
  EXPECT_EQ(Pieces(first).size(), n);
  // The pieces go on flying although the object they came from is inactive.
  EXPECT_NE(Vector2(Pieces(first).front()->transform()->position()), before);
  EXPECT_EQ(s->holder(), nullptr);

  // Back in use: whole again, and its next shatter has a holder of its own at the same place.
  s->gameObject()->SetActive(true);
  EXPECT_FALSE(s->shattered());
  EXPECT_TRUE(s->GetComponent<SpriteRenderer>()->enabled());
  s->SetUp();
  GameObject* second = s->holder();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(s->transform()->GetChild(2)->gameObject(), second);
  // Label, target and the new holder: the first holder has not come back.
  EXPECT_EQ(s->transform()->childCount(), 3);
}

TEST_F(SpriteShatterTest, ResetPutsTheSpriteBackAndClearsThePieces) {
  SpriteShatter* s = Make(PieceArt::Square);
  s->Shatter();
  Frames(3);
  s->Reset();
  // A frame passes before the children are counted, so the check holds whether pieces go at once
  // or at the end of the frame.
  Frames(1);
  EXPECT_FALSE(s->shattered());
  EXPECT_TRUE(s->GetComponent<SpriteRenderer>()->enabled());
  ASSERT_NE(s->holder(), nullptr);
  EXPECT_EQ(s->holder()->transform()->childCount(), 0);
  // And it shatters again.
  s->Shatter();
  // The emptied holder is filled again by Shatter without a separate SetUp.
  EXPECT_EQ(s->holder()->transform()->childCount(), 16);
}

TEST_F(SpriteShatterTest, BakeHasThePoolKeepThePiecesAndAHolderUntilTheSpriteBreaksOrLeaves) {
  using engine::ShardPool;
  SpriteShatter* s = Make(PieceArt::Square);
  SpriteShatter* other = Make(PieceArt::TriangleTopRight);
  const int promised = ShardPool::promisedPieces();
  s->Bake(s->GetComponent<SpriteRenderer>()->sprite);
  s->Bake(s->GetComponent<SpriteRenderer>()->sprite);  // a second bake promises nothing more
  other->Bake(other->GetComponent<SpriteRenderer>()->sprite);
  const int kept = ShardPool::promisedPieces() - promised;
  EXPECT_GT(kept, 16);
  EXPECT_LT(kept, 32);
  EXPECT_GE(ShardPool::freePieces(), ShardPool::promisedPieces());
  EXPECT_GE(ShardPool::freeHolders(), 2);

  // The break takes what was kept: the pool makes nothing then, and the promise is over.
  const int free = ShardPool::freePieces(), holders = ShardPool::freeHolders();
  s->Shatter();
  EXPECT_EQ(ShardPool::freePieces(), free - 16);
  EXPECT_EQ(ShardPool::freeHolders(), holders - 1);
  EXPECT_EQ(ShardPool::promisedPieces(), promised + kept - 16);
  // A sprite switched off gives its promise up; the pieces stay in the pool.
  other->gameObject()->SetActive(false);
  EXPECT_EQ(ShardPool::promisedPieces(), promised);
  EXPECT_EQ(ShardPool::freePieces(), free - 16);
}

TEST_F(SpriteShatterTest, SetUpTwiceKeepsOneSetOfPiecesAndNoSpriteLogsInsteadOfCutting) {
  SpriteShatter* s = Make(PieceArt::Square);
  s->SetUp();
  s->SetUp();
  Frames(1);
  // A second SetUp with nothing shattered in between must not add to the first: 16 pieces, not 32.
  EXPECT_EQ(s->holder()->transform()->childCount(), 16);
  EXPECT_EQ(s->preparedPieces(), 16);

  GameObject* bare = GameObject::Create("bare");
  auto* none = bare->AddComponent<SpriteShatter>();
  none->SetUp();
  // Without a sprite Shatter does nothing but must not crash, and the object does not count as
  // shattered.
  none->Shatter();
  EXPECT_FALSE(none->shattered());
  EXPECT_TRUE(engine::Log::Contains("SpriteShatter: 'bare' has no sprite to cut"));
}

}  // namespace
