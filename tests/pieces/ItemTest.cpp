#include <set>
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "common/GameLayers.h"
#include "pieces/EffectTouch.h"
#include "pieces/SelfDestructShatter.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

using engine::GameObject;
using engine::Vector2;

namespace {

using ItemTest = BlockTest;

TEST_F(ItemTest, ColourFollowsTheNumberModuloEightOnActivation) {
  struct Case {
    int value;
    const char* colour;
  };
  const Case cases[] = {{1, "blue"},  {2, "green"},        {3, "purple"},  {4, "orange"},
                        {5, "pink"},  {6, "lightYellow"},  {7, "yellow"},  {8, "red"},
                        {9, "blue"},  {10, "green"},       {11, "purple"}, {12, "orange"},
                        {13, "pink"}, {14, "lightYellow"}, {15, "yellow"}, {16, "red"},
                        {17, "blue"}, {0, "red"},          {-8, "red"}};  // -8 leaves no remainder
  int cell = 0;
  for (const Case& c : cases) {
    Item* item = Place(1, cell++, c.value, {0, 0});
    EXPECT_EQ(Colour(item), std::string("square_") + c.colour) << c.value;
    EXPECT_EQ(item->tempSprite, item->sprite->sprite) << c.value;
    EXPECT_EQ(item->text->text, std::to_string(c.value));
    item->gameObject()->SetActive(false);
  }
  // A negative number leaves whatever sprite the block showed.
  for (int value : {-1, -7, -9}) {
    GameObject* g = pools->squarePooler->GetPooledObject();
    auto* item = g->GetComponent<Item>();
    item->sprite->sprite = item->pink;
    item->value = value;
    item->stt = 0;
    g->SetActive(true);
    EXPECT_EQ(Colour(item), "square_pink") << value;
    g->SetActive(false);
  }
}

TEST_F(ItemTest, AfterHitsANumberThatIsOneModuloEightShowsItsFirstColour) {
  Item* ten = Place(1, 0, 10, {0, 0});
  const std::vector<const char*> afterEachHit = {"green",  "red",    "yellow", "lightYellow", "pink",
                                                 "orange", "purple", "green",  "green"};  // 9 down to 1
  EXPECT_EQ(Colour(ten), "square_green");
  for (size_t i = 0; i < afterEachHit.size(); ++i) {
    Hit(ten);
    EXPECT_EQ(Colour(ten), std::string("square_") + afterEachHit[i]) << "at " << ten->value;
  }
  EXPECT_EQ(ten->value, 1);

  Item* nine = Place(1, 1, 9, {2, 0});
  EXPECT_EQ(Colour(nine), "square_blue");
  Hit(nine, 8);
  EXPECT_EQ(Colour(nine), "square_blue");
}

TEST_F(ItemTest, HitsWriteTheLiveCountAndADoubledSquareBecomesKindOne) {
  struct Case {
    int kind, value;
    std::vector<int> keysAfter, valuesAfter;
  };
  // Kind 2 spawned with level value 5 holds 10; a restored level must not double it again.
  const Case cases[] = {
      {2, 10, {1, 1, 1}, {9, 8, 7}}, {1, 10, {1, 1, 1}, {9, 8, 7}}, {3, 4, {3, 3, 3}, {3, 2, 1}}};
  int cell = 10;
  for (const Case& c : cases) {
    Item* item = Place(c.kind, cell, c.value, {0, 0});
    for (size_t i = 0; i < c.keysAfter.size(); ++i) {
      Hit(item);
      EXPECT_EQ(Key(cell), c.keysAfter[i]) << "kind " << c.kind << " hit " << i + 1;
      EXPECT_EQ(Value(cell), c.valuesAfter[i]) << "kind " << c.kind << " hit " << i + 1;
    }
    EXPECT_TRUE(Active(item));
    ++cell;
  }
}

TEST_F(ItemTest, ANumberOneBlockBreaksOnItsFirstHit) {
  Item* item = Place(1, 4, 1, {1, 2});
  Hit(item);
  EXPECT_FALSE(Active(item));
  EXPECT_EQ(Key(4), 0);
  EXPECT_EQ(Value(4), 0);
  EXPECT_EQ(level->score, 10);
  EXPECT_EQ(Played("hit"), 1);
  EXPECT_EQ(Played("explosion"), 0);
  // Its flash and its broken-block effect stand where it was.
  for (ObjectPooler* pool : {pools->effectTouchSquarePooler, pools->brokenPooler}) {
    auto used = InUse(pool);
    ASSERT_EQ(used.size(), 1u) << pool->gameObject()->name();
    EXPECT_EQ(Vector2(used[0]->transform()->position()), Vector2(1, 2));
  }
  // Steps 7 to 9 ran on the broken block, but no grow-back sequence started.
  EXPECT_EQ(item->text->text, "0");
  EXPECT_EQ(item->runningCoroutines(), 0);
}

TEST_F(ItemTest, EachShapeFlashesFromItsOwnTouchPool) {
  struct Case {
    int kind;
    ObjectPooler* ObjectPoolerManager::*pool;
  };
  const Case cases[] = {
      {1, &ObjectPoolerManager::effectTouchSquarePooler}, {3, &ObjectPoolerManager::effectTouchTgblPlooer},
      {4, &ObjectPoolerManager::effectTouchTgbrPooler},   {5, &ObjectPoolerManager::effectTouchTgtrPooler},
      {6, &ObjectPoolerManager::effectTouchTgtlPlooer},   {7, &ObjectPoolerManager::effectTouchSquarePooler},
      {10, &ObjectPoolerManager::effectTouchSquarePooler}};
  for (const Case& c : cases) {
    pools->OffAllObject();
    Item* item = Place(c.kind, 0, 5, {-2, 1});
    Hit(item);
    int flashes = 0;
    for (ObjectPooler* pool :
         {pools->effectTouchSquarePooler, pools->effectTouchTgblPlooer, pools->effectTouchTgbrPooler,
          pools->effectTouchTgtrPooler, pools->effectTouchTgtlPlooer})
      flashes += static_cast<int>(InUse(pool).size());
    EXPECT_EQ(flashes, 1) << "kind " << c.kind;
    auto mine = InUse(pools->*c.pool);
    ASSERT_EQ(mine.size(), 1u) << "kind " << c.kind;
    EXPECT_EQ(Vector2(mine[0]->transform()->position()), Vector2(-2, 1));
  }
}

// A block shows one touch flash at a time: a hit while its flash still shows starts that flash
// again where the block is; other blocks keep their own, and a flash another block has taken
// since is left alone.
TEST_F(ItemTest, ABlockKeepsOneTouchFlashAndANewHitRestartsIt) {
  Item* a = Place(1, 0, 50, {-2, 1});
  Item* b = Place(1, 1, 50, {2, 1});
  ObjectPooler* pool = pools->effectTouchSquarePooler;
  Hit(a);
  ASSERT_EQ(InUse(pool).size(), 1u);
  GameObject* flash = InUse(pool)[0];
  auto* fx = flash->GetComponent<EffectTouch>();
  Frames(20);  // past its hold: grown and fading
  EXPECT_GT(flash->transform()->localScale().x, 1.f);
  a->transform()->SetPosition({-2, 0.5f});
  Hit(a, 5);
  ASSERT_EQ(InUse(pool).size(), 1u);
  EXPECT_EQ(InUse(pool)[0], flash);
  EXPECT_EQ(flash->transform()->localScale().x, 1.f);
  EXPECT_EQ(fx->colora, 1.f);
  EXPECT_EQ(Vector2(flash->transform()->position()), Vector2(-2, 0.5f));
  Hit(b, 3);
  EXPECT_EQ(InUse(pool).size(), 2u);
  // The flash runs out and another block takes it: the first block's next hit takes a new one.
  Frames(120);
  EXPECT_TRUE(InUse(pool).empty());
  Hit(b);
  ASSERT_EQ(InUse(pool).size(), 1u);
  EXPECT_EQ(InUse(pool)[0], flash);
  Hit(a);
  EXPECT_EQ(InUse(pool).size(), 2u);
  EXPECT_EQ(Vector2(flash->transform()->position()), Vector2(2, 1));
}

TEST_F(ItemTest, APlainBlockShattersOncePerActivationIntoTheShardsContainer) {
  Item* item = Place(1, 0, 1, {0, 0});
  GameObject* holder = item->transform()->GetChild(Item::kShardHolderChild)->gameObject();
  Hit(item);
  EXPECT_FALSE(item->ableToTakeDamage);
  ASSERT_EQ(shattered->transform()->childCount(), 1);
  EXPECT_EQ(shattered->transform()->GetChild(0)->gameObject(), holder);
  EXPECT_NE(holder->GetComponent<SelfDestructShatter>(), nullptr);
  EXPECT_TRUE(holder->activeInHierarchy());
  const int pieces = holder->transform()->childCount();
  EXPECT_GE(pieces, 8);
  for (engine::Transform* p : holder->transform()->children()) {
    EXPECT_TRUE(p->gameObject()->activeInHierarchy());
    EXPECT_EQ(p->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite->texture(),
              item->blue->texture());
  }
  EXPECT_EQ(item->transform()->childCount(), 2);  // label and aim target stay with the block

  // Another hit reaching the broken block in the same activation shatters nothing more.
  Hit(item);
  EXPECT_EQ(shattered->transform()->childCount(), 1);

  // The next activation shatters again, with a holder of its own.
  item = Place(1, 0, 1, {3, 0});
  EXPECT_TRUE(item->ableToTakeDamage);
  Hit(item);
  ASSERT_EQ(shattered->transform()->childCount(), 2);
  GameObject* second = shattered->transform()->GetChild(1)->gameObject();
  EXPECT_NE(second, holder);
  EXPECT_GE(second->transform()->childCount(), 8);
  EXPECT_EQ(item->transform()->GetChild(0)->gameObject()->name(), "Text");
  EXPECT_EQ(item->transform()->GetChild(1)->gameObject()->name(), "AimTarget");

  // The shards keep falling, are cleared away below the world's floor, and take their holders.
  Frames(30);
  EXPECT_GT(holder->transform()->childCount(), 0);
  EXPECT_LT(holder->transform()->GetChild(0)->position().y, 0.5f);
  Frames(300);
  EXPECT_EQ(shattered->transform()->childCount(), 0);
}

TEST_F(ItemTest, OnlyBlocksOfThePlainPoolsShatter) {
  struct Case {
    int kind;
    bool shatters;
  };
  int cell = 0;
  for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, true},
                        Case{6, true}, Case{7, false}, Case{8, false}, Case{9, false}, Case{10, false}}) {
    const int before = shattered->transform()->childCount();
    Item* item = Place(c.kind, cell++, c.kind == 2 ? 2 : 1, {0, -2});
    Hit(item, c.kind == 2 ? 2 : 1);
    EXPECT_FALSE(Active(item)) << "kind " << c.kind;
    EXPECT_EQ(shattered->transform()->childCount() - before, c.shatters ? 1 : 0) << "kind " << c.kind;
    Frames(30);  // let the blasts go
  }
}

// A bomb at the middle of a 7 x 5 patch of blocks: what its blast reaches is what its template's
// trigger overlaps, found by the physics overlap pass.
TEST_F(ItemTest, EachBombBlowsUpWhatItsBlastReaches) {
  struct Case {
    int kind;
    bool (*reached)(int dx, int dy);
  };
  const Case cases[] = {
      {7, [](int, int dy) { return dy == 0; }},
      {8, [](int dx, int) { return dx == 0; }},
      {9, [](int dx, int dy) { return dx == 0 || dy == 0; }},
      {10, [](int dx, int dy) { return std::abs(dx) <= 1 && std::abs(dy) <= 1; }},
  };
  for (const Case& c : cases) {
    pools->OffAllObject();
    Frames(2);
    engine::Audio::ClearPlayed();
    level->score = 0;
    level->baseScore = 10;
    struct Placed {
      Item* item;
      int dx, dy, cell;
    };
    std::vector<Placed> board;
    Item* bomb = nullptr;
    int cell = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int kind = dx == 0 && dy == 0 ? c.kind : (dx + dy) % 2 == 0 ? 1 : 3 + std::abs(dx + dy) % 4;
        Item* it = Place(kind, cell, dx == 0 && dy == 0 ? 1 : 6, {static_cast<float>(dx), 0.59f + dy});
        board.push_back({it, dx, dy, cell++});
        if (kind == c.kind) bomb = it;
      }
    Hit(bomb);
    Frames(10);
    int gone = 0;
    for (const Placed& p : board) {
      const bool reached = (p.dx == 0 && p.dy == 0) || c.reached(p.dx, p.dy);
      EXPECT_EQ(Active(p.item), !reached) << "kind " << c.kind << " at " << p.dx << "," << p.dy;
      EXPECT_EQ(Key(p.cell) == 0, reached) << "kind " << c.kind << " at " << p.dx << "," << p.dy;
      gone += reached;
    }
    EXPECT_EQ(level->score, 5 * gone * (gone + 1)) << "kind " << c.kind;
    EXPECT_EQ(Played("explosion"), 1) << "kind " << c.kind;  // the cross sounds once for its two bands
  }
}

TEST_F(ItemTest, BombsChainAndBlownUpBlocksKeepTheirCountAndNeverShatter) {
  // Row y = 0.59: a horizontal bomb, a vertical bomb two cells along, a plain block beyond it.
  Item* h = Place(7, 40, 1, {0, 0.59f});
  Item* v = Place(8, 42, 5, {2, 0.59f});
  Item* rowBlock = Place(1, 36, 7, {-4, 0.59f});
  // The vertical bomb's column, above and below; and one block neither band reaches.
  Item* up = Place(6, 60, 4, {2, 2.59f});
  Item* down = Place(1, 24, 3, {2, -1.41f});
  Item* apart = Place(1, 49, 2, {0, 1.59f});
  Hit(h);
  Frames(12);
  for (Item* blown : {h, v, rowBlock, up, down}) EXPECT_FALSE(Active(blown)) << blown->stt;
  EXPECT_TRUE(Active(apart));
  for (int cell : {40, 42, 36, 60, 24}) EXPECT_EQ(Key(cell), 0) << cell;
  EXPECT_EQ(Key(49), 1);
  // A blown-up block keeps its number and its count; only the hit one wrote its count.
  EXPECT_EQ(Value(40), 0);
  EXPECT_EQ(Value(42), 5);
  EXPECT_EQ(Value(36), 7);
  EXPECT_EQ(Value(60), 4);
  EXPECT_EQ(v->value, 5);
  EXPECT_EQ(level->score, 10 + 20 + 30 + 40 + 50);
  EXPECT_EQ(Played("explosion"), 1);  // only the bomb that a hit broke
  EXPECT_EQ(shattered->transform()->childCount(), 0);
  EXPECT_EQ(InUse(pools->brokenPooler).size(), 5u);
}

TEST_F(ItemTest, TheClearingTriggerRemovesABlockWithoutScoreOrCellChange) {
  Item* item = Place(2, 70, 8, {0, 5.45f});
  Hit(item);
  EXPECT_EQ(Key(70), 1);
  pools->OffAllObject();
  item->gameObject()->SetActive(true);
  StillTrigger("ClearingTrigger", layers::kClearing, {0, 5.45f}, {9, 0.3f});
  Frames(3);
  EXPECT_FALSE(Active(item));
  EXPECT_EQ(Key(70), 1);
  EXPECT_EQ(Value(70), 7);
  EXPECT_EQ(level->score, 0);
  EXPECT_TRUE(InUse(pools->brokenPooler).empty());
  EXPECT_EQ(shattered->transform()->childCount(), 0);
}

TEST_F(ItemTest, BeamsAndBallsCostOnePointOtherTriggersNothing) {
  Item* item = Place(1, 0, 5, {0, 0});
  StillTrigger("Beam", layers::kBeam, {0, 0}, {9, 0.5f});
  StillTrigger("Other", 5, {0, 0}, {0.5f, 10});
  Frames(3);
  EXPECT_EQ(item->value, 4);

  // A ball from below bounces off the block's solid collider and costs it a point.
  GameObject* ball = GameObject::Create("ball");
  ball->SetLayer(layers::kBall);
  ball->transform()->SetPosition({0.2f, -2, 0});
  auto* body = ball->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Swept);
  body->SetGravityScale(0);
  ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.19f);
  body->SetVelocity({0, 15});
  Frames(12);
  EXPECT_EQ(item->value, 3);
  EXPECT_LT(body->velocity().y, 0);
  EXPECT_LT(ball->transform()->position().y, -0.47f);
}

TEST_F(ItemTest, TheNumberShrinksOnAHitAndGrowsBackInRealTime) {
  Item* item = Place(1, 0, 20, {0, 0});
  EXPECT_EQ(item->text->fontSize, Item::kFontSize);
  engine::Time::timeScale = 0;  // paused: the number still grows back
  Hit(item);
  EXPECT_EQ(item->text->fontSize, Item::kHitFontSize);
  // One step every 0.1 s of real time (a frame late at worst): ten steps in about a second.
  Frames(31);
  EXPECT_GE(item->text->fontSize, 36);
  EXPECT_LE(item->text->fontSize, 37);
  Frames(20);
  EXPECT_LT(item->text->fontSize, 42);
  Frames(24);
  EXPECT_EQ(item->text->fontSize, 42);

  // Quick hits: each starts its own sequence, they add up, and none goes past full size.
  Hit(item);
  Frames(12);
  Hit(item);
  EXPECT_EQ(item->text->fontSize, 32);
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    ASSERT_LE(item->text->fontSize, 42);
  }
  EXPECT_EQ(item->text->fontSize, 42);
  Frames(30);
  EXPECT_EQ(item->runningCoroutines(), 0);

  // A new activation starts at full size.
  Hit(item);
  item->gameObject()->SetActive(false);
  item->gameObject()->SetActive(true);
  EXPECT_EQ(item->text->fontSize, 42);
  engine::Time::timeScale = 1;
}

TEST_F(ItemTest, ACellOutsideTheListsIsLeftAloneAndLoggedOnce) {
  GameControll::keysDim.assign(4, 1);
  GameControll::valuesDim.assign(4, 3);
  Item* item = Place(1, 2, 3, {0, 0});
  item->stt = 9;
  Hit(item, 2);
  EXPECT_EQ(GameControll::keysDim, std::vector<int>(4, 1));
  EXPECT_EQ(GameControll::valuesDim, (std::vector<int>{3, 3, 3, 3}));
  int lines = 0;
  for (const std::string& l : engine::Log::Lines()) lines += l.find("cell 9 is outside") != std::string::npos;
  EXPECT_EQ(lines, 1);
  Hit(item);  // breaks: still no write, still no crash
  EXPECT_FALSE(Active(item));
  EXPECT_EQ(level->score, 10);
}

}  // namespace
