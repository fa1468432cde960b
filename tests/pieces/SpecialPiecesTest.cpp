/*
 * Plays out what happens to the special pieces when balls pass through them, when a turn ends and
 * when a trigger or wall is touched. A test takes real prefabs, runs physics with Frames, then
 * reads the objects, the pooled effects, the names of played sounds and the static board arrays of
 * GameControll. Ends of turn are raised by hand through BallControll::eventEndTurn, because the
 * balls used here are plain bodies that report nothing. Arrays, totals and pools are shared by all
 * rounds of a loop, so a round must not leave behind anything the next one counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/GameLayers.h"
#include "level/BoardGrid.h"
#include "level/CellKind.h"
#include "level/GameControll.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pause/SettingPause.h"
#include "pieces/BallControll.h"
#include "pieces/Dangreous.h"
#include "pieces/Item.h"
#include "pieces/ItemLaser.h"
#include "pieces/ItemPlusBall.h"
#include "pieces/ItemXoay.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/BlockPrefabs.h"
#include "scenes/LevelLayout.h"
#include "scenes/PiecePrefabs.h"
#include "services/ControlSound.h"

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr int kLaserH = CellKind::kLaserHorizontal, kLaserV = CellKind::kLaserVertical,
              kLaserCross = CellKind::kLaserCross, kPlusBall = CellKind::kPlusBall, kXoay = CellKind::kXoay;

// A board with the pools of the special pieces, the sound controller, and balls that fly
// through pieces on the swept solver as in play.
class SpecialPiecesTest : public EngineTest {
 protected:
  // Belongs to the board object made in SetUp, not to the fixture.
  ObjectPoolerManager* pools = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Audio::UseNullBackend();
    engine::Audio::ClearPlayed();
    GameObject* board = GameObject::Create("ObjectPooling");
    // Inactive while it is put together, so the pool manager wakes only at SetActive(true), after
    // the prefabs have been registered.
    board->SetActive(false);
    pools = board->AddComponent<ObjectPoolerManager>();
    scenes::RegisterPiecePrefabs(*pools);
    scenes::RegisterBlockPrefabs(*pools);
    board->SetActive(true);

    GameObject* s = GameObject::Create("ControlSound");
    // Same order as for the board: the three sources are in place before the controller wakes.
    s->SetActive(false);
    auto* sound = s->AddComponent<ControlSound>();
    sound->soundPlusBall = Source(*s, "pickup");
    sound->soundLazer = Source(*s, "laser");
    sound->soundWarning = Source(*s, "warning");
    s->SetActive(true);

    // These are static and outlive a test, so each test starts them afresh. 81 entries cover cells
    // 0 to 80, and 80 is the highest cell used below.
    GameControll::keysDim.assign(81, 0);
    GameControll::valuesDim.assign(81, 0);
    // Starting points for the extra ball test, which expects 5 to become 6 and 1 to become 2.
    GameControll::totalBall = 5;
    BallControll::ballEndShow = 1;
  }

  static engine::AudioSource* Source(GameObject& g, const char* clip) {
    auto* a = g.AddComponent<engine::AudioSource>();
    a->clip = engine::AudioClip::Get(clip);
    return a;
  }

  // Gives null for a kind that isn't listed. Place uses the result directly, so it takes only
  // these five kinds.
  ObjectPooler* PoolFor(int kind) const {
    switch (kind) {
      case kLaserH:
        return pools->laserHorizontalPooler;
      case kLaserV:
        return pools->laserVerticalPooler;
      case kLaserCross:
        return pools->laserCrossPooler;
      case kPlusBall:
        return pools->plusBallPooler;
      case kXoay:
        return pools->xoayPooler;
    }
    return nullptr;
  }

  // As the level set-up does it: cell written, piece placed and told its cell, then woken.
  GameObject* Place(int kind, int cell, Vector2 at) {
    GameControll::keysDim[static_cast<size_t>(cell)] = kind;
    GameObject* g = PoolFor(kind)->GetPooledObject();
    g->transform()->SetPosition({at.x, at.y, 0});
    // GetComponent gives null for a type the piece doesn't have, so only the matching component
    // learns the cell. It has to be told before it wakes, and it is this cell that is emptied when
    // the piece leaves in play.
    if (auto* l = g->GetComponent<ItemLaser>()) l->stt = cell;
    if (auto* p = g->GetComponent<ItemPlusBall>()) p->stt = cell;
    if (auto* x = g->GetComponent<ItemXoay>()) x->stt = cell;
    g->SetActive(true);
    return g;
  }

  // A bare ball (no BallControll): it keeps its course through everything it meets.
  static GameObject* Ball(Vector2 from, Vector2 velocity) {
    GameObject* g = GameObject::Create("ball");
    g->SetLayer(layers::kBall);
    g->SetTag("ball");
    g->transform()->SetPosition({from.x, from.y, 0});
    auto* body = g->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Swept);
    // Without gravity the speed stays as given, so the time to reach a piece is simply distance
    // over speed: 1.5 units at 15 a second take 0.1 s.
    body->SetGravityScale(0);
    g->AddComponent<engine::CircleCollider2D>()->SetRadius(0.19f);
    body->SetVelocity(velocity);
    return g;
  }
  // Up through the point from 1.5 below it; past it after about 0.2 s.
  static GameObject* BallThrough(Vector2 at) { return Ball({at.x, at.y - 1.5f}, {0, 15}); }

  // Has no rigid body, so it stays where it is put and moves only when a test sets its transform.
  static GameObject* StillTrigger(const char* name, int layer, Vector2 at, Vector2 size) {
    GameObject* g = GameObject::Create(name);
    g->SetLayer(layer);
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return g;
  }

  // A copy counts as taken while it is active in the hierarchy. The list is a snapshot: effects
  // that end later are still in it, so it must be fetched again after more frames.
  static std::vector<GameObject*> InUse(ObjectPooler* pool) {
    std::vector<GameObject*> out;
    for (GameObject* g : pool->PooledObjects)
      if (g->activeInHierarchy()) out.push_back(g);
    return out;
  }
  // Counts exact matches since the record was last cleared.
  static int Played(const std::string& name) {
    const auto& names = engine::Audio::PlayedNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  // Listeners run inside this call, so tests can check the pieces straight after it without
  // running a frame.
  static void EndOfTurn() { BallControll::eventEndTurn.Invoke(); }
};

// Covers both sides of the rule: without a touch, an end of turn changes nothing however often it
// comes; after a touch, the next one removes the piece and empties its cell.
TEST_F(SpecialPiecesTest, UntouchedLaserOrDeflectorStaysThroughEndsOfTurnWithItsCell) {
  for (int kind : {kLaserH, kLaserV, kLaserCross, kXoay}) {
    SCOPED_TRACE(kind);
    const int cell = 40;
    GameObject* piece = Place(kind, cell, {0, 0.59f});
    Frames(10);
    EndOfTurn();
    EndOfTurn();
    Frames(2);
    EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(GameControll::keysDim[cell], kind);
    // Still listening: touched in a later turn, it leaves at that turn's end.
    BallThrough({0, 0.59f});
    Frames(30);
    EndOfTurn();
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_EQ(GameControll::keysDim[cell], CellKind::kEmpty);
    // Puts every copy back, so the next kind starts with nothing in use.
    pools->OffAllObject();
  }
}

TEST_F(SpecialPiecesTest, TwoBallsThroughAVerticalLaserFireTwoColumnBeamsAndItLeavesAtTheEnd) {
  const Vector2 at{2, -1.41f};
  GameObject* laser = Place(kLaserV, 29, at);
  BallThrough(at);
  // Starting the balls 6 frames apart gives two separate touches, yet the first beam is still
  // standing when both are counted 8 frames later.
  Frames(6);
  BallThrough(at);
  Frames(8);  // both through, both beams still standing
  std::vector<GameObject*> beams = InUse(pools->effectLazerVerticalPooler);
  ASSERT_EQ(beams.size(), 2u);
  for (GameObject* b : beams) {
    EXPECT_FLOAT_EQ(b->transform()->position().x, at.x);
    // A column beam takes only its x from the laser. Its y is fixed, so it covers the whole column
    // wherever in it the laser stands.
    EXPECT_FLOAT_EQ(b->transform()->position().y, BoardGrid::kColumnBandY);
  }
  EXPECT_TRUE(InUse(pools->effectLazerHorizontalPooler).empty());
  EXPECT_TRUE(laser->GetComponent<ItemLaser>()->active);
  // Fired, but it stays until the turn is over; the beams go by themselves.
  EXPECT_TRUE(laser->activeSelf());
  EXPECT_EQ(GameControll::keysDim[29], kLaserV);
  // Long enough for both beams to run out, which shows that they don't wait for the end of the
  // turn as the laser does.
  Frames(25);
  EXPECT_TRUE(InUse(pools->effectLazerVerticalPooler).empty());
  EndOfTurn();
  EXPECT_FALSE(laser->activeSelf());
  EXPECT_EQ(GameControll::keysDim[29], CellKind::kEmpty);
  // A copy back in the pool must not go on listening, or a later end of turn could empty a cell
  // that by then holds another piece.
  EXPECT_FALSE(laser->GetComponent<ItemLaser>()->listening());
}

// The cell of row r, column c, and where it stands on the opening board.
int Cell(int row, int col) { return BoardGrid::CellIndex(row, col); }
// Columns count to the left and rows upwards, so x falls as the column grows: At(4, 4) is 4 units
// left of and 4 above At(0, 0).
Vector2 At(int row, int col) { return {layout::kXstart - col, layout::kYstart + row}; }

TEST_F(SpecialPiecesTest, EveryBallThroughALaserCostsEachBlockInItsLineOnePoint) {
  struct Case {
    int kind;
    std::vector<std::pair<int, int>> hit, spared;  // (row, column) of square blocks
  };
  // The laser stands at row 4, column 4; balls cross it along its row from the left.
  const std::vector<Case> cases = {
      {kLaserV, {{0, 4}, {2, 4}, {7, 4}}, {{2, 3}, {7, 0}}},
      {kLaserH, {{4, 1}, {4, 7}}, {{3, 4}, {5, 4}}},
      {kLaserCross, {{0, 4}, {8, 4}, {4, 8}}, {{3, 3}, {5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::vector<std::pair<Item*, bool>> blocks;
    for (const auto* list : {&c.hit, &c.spared})
      for (auto [row, col] : *list) {
        GameControll::keysDim[static_cast<size_t>(Cell(row, col))] = CellKind::kSquare;
        // A block's value is kept twice, here and in its Item. Both start at 5 and must fall
        // together, so both are checked at the end.
        GameControll::valuesDim[static_cast<size_t>(Cell(row, col))] = 5;
        GameObject* b = pools->squarePooler->GetPooledObject();
        b->transform()->SetPosition({At(row, col).x, At(row, col).y, 0});
        auto* item = b->GetComponent<Item>();
        // Value and cell are set before the block wakes, in the same order as in Place.
        item->value = 5;
        item->stt = Cell(row, col);
        b->SetActive(true);
        // The address of the list tells whether the block is expected to lose points.
        blocks.emplace_back(item, list == &c.hit);
      }
    const Vector2 at = At(4, 4);
    Place(c.kind, Cell(4, 4), at);
    Frames(2);
    // Along the row, so the balls meet no block of the column; for the row laser, blocks in
    // the row are only on the far side of where they leave it.
    for (int i = 0; i < 2; ++i) {
      // Starts 0.9 to the left of the laser. It is switched off after 8 frames so that it doesn't
      // fly on to the block in column 1, three units to the right, and the points lost are the
      // beams' alone.
      GameObject* ball = Ball({at.x - 0.9f, at.y}, {15, 0});
      Frames(8);
      ball->SetActive(false);
    }
    Frames(20);
    for (auto [item, hit] : blocks) {
      SCOPED_TRACE(item->stt);
      // Two balls at one point each: 5 - 2 = 3. That holds for the cross laser too, because each
      // block chosen for it lies on only one of its two beams.
      EXPECT_EQ(item->value, hit ? 3 : 5);
      EXPECT_EQ(GameControll::valuesDim[static_cast<size_t>(item->stt)], hit ? 3 : 5);
    }
    pools->OffAllObject();
    // The next case writes other cells, so this one's kinds are wiped. Values needn't be, as they
    // are written anew for each cell that gets a block.
    GameControll::keysDim.assign(81, 0);
    Frames(1);
  }
}

TEST_F(SpecialPiecesTest, EachBallFiresTheBeamsOfTheLaserKind) {
  struct Case {
    int kind;
    size_t rows, columns;  // per ball
  };
  const Vector2 at{-1, 1.59f};
  for (const Case& c : {Case{kLaserH, 1, 0}, Case{kLaserV, 0, 1}, Case{kLaserCross, 1, 1}}) {
    SCOPED_TRACE(c.kind);
    Place(c.kind, 50, at);
    BallThrough(at);
    Frames(4);
    BallThrough(at);
    Frames(8);
    std::vector<GameObject*> rows = InUse(pools->effectLazerHorizontalPooler);
    // Two balls, so twice the number per ball: a cross laser must leave 2 row beams and 2 column
    // beams standing.
    EXPECT_EQ(rows.size(), 2 * c.rows);
    EXPECT_EQ(InUse(pools->effectLazerVerticalPooler).size(), 2 * c.columns);
    for (GameObject* r : rows) {
      // The mirror image of the column beam: x is 0 although the laser stands at -1, and only y
      // comes from the laser.
      EXPECT_FLOAT_EQ(r->transform()->position().x, 0);
      EXPECT_FLOAT_EQ(r->transform()->position().y, at.y);
    }
    pools->OffAllObject();
    Frames(1);
  }
}

TEST_F(SpecialPiecesTest, FiringPulsesTheLaserAndSoundsIt) {
  GameObject* laser = Place(kLaserH, 10, {0, -2.41f});
  auto* anim = laser->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  BallThrough({0, -2.41f});
  Frames(8);
  // The state has this name for the horizontal laser as well.
  EXPECT_EQ(anim->currentState(), "lazerCross");
  // Only a lower bound, since a waking beam sounds "laser" too, as the next test shows.
  EXPECT_GE(Played("laser"), 1);
}

TEST_F(SpecialPiecesTest, ABeamSoundsItsOwnLaserOnlyWhenSoundIsOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    // The setting counts at the moment the beam wakes, so it has to be set before SetActive.
    SettingPause::sound = on;
    engine::Audio::ClearPlayed();
    GameObject* beam = pools->effectLazerHorizontalPooler->GetPooledObject();
    beam->SetActive(true);
    // No frame has run yet: the sound comes from waking itself.
    EXPECT_EQ(Played("laser"), on ? 1 : 0);
    Frames(1);
    EXPECT_TRUE(beam->activeSelf());
    Frames(20);  // past its time on the board
    EXPECT_FALSE(beam->activeSelf());
  }
}

TEST_F(SpecialPiecesTest, ExtraBallCountsOnceEvenWhenTwoBallsPass) {
  const Vector2 at{-3, 2.59f};
  GameObject* piece = Place(kPlusBall, 61, at);
  BallThrough(at);
  // The second ball follows 3 frames behind along the same path. If it counted too, totalBall
  // would reach 7 and ballEndShow 3.
  Frames(3);
  BallThrough(at);
  Frames(25);
  EXPECT_EQ(GameControll::totalBall, 6);
  EXPECT_EQ(BallControll::ballEndShow, 2);
  // Unlike a laser or deflector, this piece empties its cell and leaves at the touch, with no end
  // of turn.
  EXPECT_EQ(GameControll::keysDim[61], CellKind::kEmpty);
  EXPECT_FALSE(piece->activeSelf());
  // The flag stays set on the copy that was used up; it is cleared by the time a copy is taken
  // from the pool again.
  EXPECT_TRUE(piece->GetComponent<ItemPlusBall>()->active);
  EXPECT_EQ(Played("pickup"), 1);
  std::vector<GameObject*> pops = InUse(pools->effectPlusBallPooler);
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_FLOAT_EQ(pops[0]->transform()->position().x, at.x);
  EXPECT_FLOAT_EQ(pops[0]->transform()->position().y, at.y);
  Frames(30);
  EXPECT_TRUE(InUse(pools->effectPlusBallPooler).empty());
  // A copy taken again is fresh.
  GameObject* again = Place(kPlusBall, 62, {3, 2.59f});
  EXPECT_FALSE(again->GetComponent<ItemPlusBall>()->active);
}

TEST_F(SpecialPiecesTest, DeflectorLeavesAtTheEndOfATurnInWhichABallTouchedIt) {
  const Vector2 at{1, 3.59f};
  GameObject* xoay = Place(kXoay, 66, at);
  BallThrough(at);
  Frames(20);
  // A touch only marks the deflector. It stays on the board with its cell until the turn ends.
  EXPECT_TRUE(xoay->GetComponent<ItemXoay>()->active);
  EXPECT_TRUE(xoay->activeSelf());
  EXPECT_EQ(GameControll::keysDim[66], kXoay);
  EndOfTurn();
  EXPECT_FALSE(xoay->activeSelf());
  EXPECT_EQ(GameControll::keysDim[66], CellKind::kEmpty);
  // Back in its pool it no longer answers ends of turn; the next copy starts untouched.
  GameObject* next = Place(kXoay, 67, at);
  EXPECT_FALSE(next->GetComponent<ItemXoay>()->active);
  // No frame has run since the new copy was placed, so no ball can have touched it and it has to
  // stay.
  EndOfTurn();
  EXPECT_TRUE(next->activeSelf());
}

TEST_F(SpecialPiecesTest, ClearingTriggerRemovesAnyPieceAndLeavesItsCell) {
  // 9 wide around x = 0, so it reaches from -4.5 to 4.5 and covers the column at -4 used below.
  StillTrigger("clearing", layers::kClearing, {0, layout::kClearingY}, {9, 0.4f});
  for (int kind : {kLaserH, kLaserV, kLaserCross, kPlusBall, kXoay}) {
    SCOPED_TRACE(kind);
    GameObject* piece = Place(kind, 80, {-4, 4.59f});
    Frames(3);
    // The piece has to survive outside the trigger first, or finding it gone later would prove
    // nothing about the trigger.
    ASSERT_TRUE(piece->activeSelf());
    // The board is pushed back up, taking the top row into the trigger.
    piece->transform()->SetPosition({-4, layout::kClearingY, 0});
    Frames(3);
    EXPECT_FALSE(piece->activeSelf());
    // Clearing is not a touch by a ball: the cell keeps its kind, no ball is added and no beam or
    // pickup effect appears.
    EXPECT_EQ(GameControll::keysDim[80], kind);
    EXPECT_EQ(GameControll::totalBall, 5);
    EXPECT_TRUE(InUse(pools->effectLazerHorizontalPooler).empty());
    EXPECT_TRUE(InUse(pools->effectPlusBallPooler).empty());
    // A cleared piece must have stopped listening as well, or this would empty the cell.
    EndOfTurn();
    EXPECT_EQ(GameControll::keysDim[80], kind);
  }
}

TEST_F(SpecialPiecesTest, WarningZoneShowsAndSoundsForWhateverEntersIt) {
  // The default layer is tried as well because the zone doesn't choose by layer.
  for (int layer : {layers::kBlock, layers::kDefault}) {
    SCOPED_TRACE(layer);
    engine::Audio::ClearPlayed();
    GameObject* zone = scenes::BuildWarningZone(nullptr);
    auto* d = zone->GetComponent<Dangreous>();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->showAnim, nullptr);
    Frames(3);
    EXPECT_FALSE(d->showAnim->activeSelf());
    EXPECT_EQ(Played("warning"), 0);
    // A block steps down into the bottom row.
    GameObject* block = StillTrigger("block", layer, {2, layout::kWarningY + 1}, {0.94f, 0.94f});
    // The helper builds a trigger, but a block is solid, so the flag is taken off again.
    block->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(false);
    Frames(3);
    // One unit above the zone is not yet inside it.
    EXPECT_FALSE(d->showAnim->activeSelf());
    block->transform()->SetPosition({2, layout::kWarningY, 0});
    Frames(3);
    EXPECT_TRUE(d->showAnim->activeSelf());
    // The block has been inside for several frames, but only its entry sounds.
    EXPECT_EQ(Played("warning"), 1);
    // Both go before the next round, so that its new zone meets only its own block.
    engine::Destroy(zone);
    engine::Destroy(block);
    Frames(1);
  }
}

TEST_F(SpecialPiecesTest, SideWallFlashesWhenHitAndSettlesBack) {
  GameObject* wall = scenes::BuildSideWall(nullptr, layout::kBoardHalfWidth);
  auto* anim = wall->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  auto* rail = wall->transform()->Find("rail")->gameObject()->GetComponent<engine::SpriteRenderer>();
  // A copy taken before the hit, to compare with during the flash and after it.
  const engine::Color rest = rail->color;
  Frames(2);
  Ball({3.5f, 0}, {20, 0});
  Frames(4);
  EXPECT_EQ(anim->currentState(), "wallFlicker");
  // Comparing the sum of the channels asks only for a brighter rail, not for a certain colour.
  EXPECT_GT(rail->color.r + rail->color.g + rail->color.b, rest.r + rest.g + rest.b);
  Frames(30);
  EXPECT_FALSE(anim->isPlaying());
  // The flash must give back the exact colour, or repeated hits would let the wall drift away from
  // it.
  EXPECT_EQ(rail->color, rest);
}

}  // namespace
