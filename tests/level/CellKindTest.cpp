/*
 * Pins how a cell's kind number decides the pool it spawns from, the number it shows and whether
 * it counts as a block. The first two tests need no engine; the last one builds a real pool
 * manager and looks up the same names in it.
 */
#include <string>

#include "level/CellKind.h"
#include "level/ObjectPoolerManager.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"

namespace {

TEST(CellKindTest, EachKindPlacesFromItsPool) {
  struct Case {
    int kind;
    const char* pool;
  };
  for (const Case& c :
       {Case{1, "squarePooler"}, Case{2, "squarePooler"}, Case{3, "triangleBottomLeftPooler"},
        Case{4, "triagleBottomRightPooler"}, Case{5, "triagleTopRightPooler"},
        Case{6, "triagleTopLeftPooler"}, Case{7, "squareHorizontalBomPooler"},
        Case{8, "squareVerticalBomPooler"}, Case{9, "squareCrossBomPooler"},
        Case{10, "squareSquareBomPooler"}, Case{18, "laserHorizontalPooler"}, Case{19, "laserVerticalPooler"},
        Case{20, "laserCrossPooler"}, Case{21, "plusBallPooler"}, Case{24, "xoayPooler"}}) {
    ASSERT_NE(CellKind::PoolName(c.kind), nullptr) << c.kind;
    EXPECT_STREQ(CellKind::PoolName(c.kind), c.pool) << c.kind;
  }
  // Gaps between the known kinds, negatives and numbers past the end all give null.
  for (int kind : {-1, 0, 11, 12, 13, 17, 22, 23, 25, 100})
    EXPECT_EQ(CellKind::PoolName(kind), nullptr) << kind;
}

TEST(CellKindTest, KindTwoShowsItsValueDoubledAndOnlyBlocksCountAsBlocks) {
  EXPECT_EQ(CellKind::BlockNumber(2, 5), 10);
  EXPECT_EQ(CellKind::BlockNumber(1, 5), 5);
  EXPECT_EQ(CellKind::BlockNumber(10, 5), 5);
  EXPECT_FALSE(CellKind::AnyBlock({}));
  // Kinds 18 to 21 and 24 have pools but are not blocks, so having a pool must not be taken as the
  // test for a block.
  EXPECT_FALSE(CellKind::AnyBlock({0, 18, 19, 20, 21, 24, 13, 11, -1}));
  EXPECT_TRUE(CellKind::AnyBlock({0, 0, 10}));
  EXPECT_TRUE(CellKind::AnyBlock({1}));
}

// A separate suite, because gtest does not allow TEST and TEST_F under one suite name.
class CellKindPoolsTest : public EngineTest {};

// The spawner looks pools up by these names: each must be a pool the manager makes.
TEST_F(CellKindPoolsTest, EveryKindsPoolExistsUnderTheManager) {
  engine::GameObject* g = engine::GameObject::Create("ObjectPooling");
  auto* m = g->AddComponent<ObjectPoolerManager>();
  // The range runs past 24, the highest kind with a pool above; kinds without one are skipped.
  for (int kind = 0; kind <= 30; ++kind) {
    const char* name = CellKind::PoolName(kind);
    if (!name) continue;
    // No frame runs before this lookup, so the pools must exist once AddComponent returns.
    engine::Transform* t = m->transform()->Find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_NE(t->gameObject()->GetComponent<ObjectPooler>(), nullptr) << name;
  }
}

}  // namespace
