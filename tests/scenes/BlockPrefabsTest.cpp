#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/GameLayers.h"
#include "common/Palette.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/Item.h"
#include "pieces/PieceArt.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/ShapeArt.h"
#include "platform/render/ShardHolder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShatter.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "scenes/BlockPrefabs.h"
#include "scenes/LevelLayout.h"

using engine::GameObject;
using engine::Shape;
using engine::Vector2;

namespace {

class BlockPrefabsTest : public EngineTest {
 protected:
  static GameObject* Make(const engine::Prefab& p, Vector2 at = {0, 0}) {
    GameObject* g = engine::Instantiate(p);
    g->transform()->SetPosition({at.x, at.y, 0});
    return g;
  }
  struct Block {
    engine::Prefab prefab;
    Shape shape;
    const char* flags;  // the bomb and touch-effect flags the template must carry
  };
  static std::vector<Block> AllBlocks() {
    using scenes::BombKind;
    return {
        {scenes::SquareBlockPrefab(), PieceArt::Square, "none effectSquare"},
        {scenes::TriangleBlockPrefab(PieceArt::TriangleBottomLeft), PieceArt::TriangleBottomLeft,
         "none effectTgbl"},
        {scenes::TriangleBlockPrefab(PieceArt::TriangleBottomRight), PieceArt::TriangleBottomRight,
         "none effectTgbr"},
        {scenes::TriangleBlockPrefab(PieceArt::TriangleTopRight), PieceArt::TriangleTopRight,
         "none effectTgtr"},
        {scenes::TriangleBlockPrefab(PieceArt::TriangleTopLeft), PieceArt::TriangleTopLeft,
         "none effectTgtl"},
        {scenes::BombBlockPrefab(BombKind::Horizontal), PieceArt::Square, "horizontal effectSquare"},
        {scenes::BombBlockPrefab(BombKind::Vertical), PieceArt::Square, "vertical effectSquare"},
        {scenes::BombBlockPrefab(BombKind::Cross), PieceArt::Square, "cross effectSquare"},
        {scenes::BombBlockPrefab(BombKind::Square), PieceArt::Square, "square effectSquare"},
    };
  }
  static std::string Flags(const Item* i) {
    std::string s;
    auto add = [&](bool on, const char* name) {
      if (on) s += (s.empty() ? "" : " ") + std::string(name);
    };
    add(i->none, "none");
    add(i->horizontal, "horizontal");
    add(i->vertical, "vertical");
    add(i->cross, "cross");
    add(i->square, "square");
    add(i->effectSquare, "effectSquare");
    add(i->effectTgtl, "effectTgtl");
    add(i->effectTgtr, "effectTgtr");
    add(i->effectTgbl, "effectTgbl");
    add(i->effectTgbr, "effectTgbr");
    return s;
  }
};

TEST_F(BlockPrefabsTest, EveryBlockHasItsFlagsLayersAndChildrenInOrder) {
  for (const Block& b : AllBlocks()) {
    GameObject* g = Make(b.prefab);
    const std::string name = b.prefab.name;
    auto* item = g->GetComponent<Item>();
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(Flags(item), b.flags) << name;
    EXPECT_EQ(g->layer(), layers::kBlock) << name;
    // Asked for by the base type, so one check serves every collider shape. This one must not be a
    // trigger, while the aim child's must be: the two differ in both layer and trigger state.
    auto* solid = g->GetComponent<engine::Collider2D>();
    ASSERT_NE(solid, nullptr) << name;
    EXPECT_FALSE(solid->isTrigger()) << name;
    EXPECT_EQ(item->sprite, g->GetComponent<engine::SpriteRenderer>()) << name;
    ASSERT_NE(g->GetComponent<engine::SpriteShatter>(), nullptr) << name;

    // The children are read by index below, so the count is asserted first. Child 0 is the label
    // and child 1 the aim target; the shard holder's index comes from Item. Inserting a child
    // before any of these breaks the lookups.
    ASSERT_GE(g->transform()->childCount(), 3) << name;
    GameObject* label = g->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(item->text, label->GetComponent<engine::TextMesh>()) << name;
    GameObject* aim = g->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(aim->layer(), layers::kAimTarget) << name;
    auto* aimCollider = aim->GetComponent<engine::Collider2D>();
    ASSERT_NE(aimCollider, nullptr) << name;
    EXPECT_TRUE(aimCollider->isTrigger()) << name;
    EXPECT_NE(
        g->transform()->GetChild(Item::kShardHolderChild)->gameObject()->GetComponent<engine::ShardHolder>(),
        nullptr)
        << name;
    // A block without the "none" flag is a bomb and carries one child more, 4 instead of 3.
    const bool bomb = !item->none;
    EXPECT_EQ(g->transform()->childCount(), bomb ? 4 : 3) << name;
    // All eight colours are needed on every template, whatever its shape, bombs included.
    for (const engine::SpritePtr* s : {&item->blue, &item->green, &item->lightYellow, &item->purple,
                                       &item->red, &item->yellow, &item->orange, &item->pink})
      EXPECT_NE(*s, nullptr) << name;
    engine::Destroy(g);
  }
}

TEST_F(BlockPrefabsTest, ColourSpritesAreMadeOncePerShapeAndShared) {
  GameObject* a = Make(scenes::SquareBlockPrefab());
  GameObject* b = Make(scenes::SquareBlockPrefab());
  GameObject* t = Make(scenes::TriangleBlockPrefab(PieceArt::TriangleTopLeft));
  auto *ia = a->GetComponent<Item>(), *ib = b->GetComponent<Item>(), *it = t->GetComponent<Item>();
  // Two blocks made separately must hold the same sprite, and a direct request for that shape and
  // colour must return it too. Another shape or another colour must give a different one.
  EXPECT_EQ(ia->red, ib->red);
  EXPECT_EQ(ia->red, scenes::BlockSprite(PieceArt::Square, palette::kBlockRed));
  EXPECT_NE(ia->red, it->red);
  EXPECT_NE(ia->red, ia->blue);
  EXPECT_EQ(ia->red->name(), "square_red");
  EXPECT_EQ(it->lightYellow->name(), "triangle_tl_lightYellow");
  // The picture carries the colour: the renderer's own tint stays white.
  EXPECT_EQ(ia->sprite->color, engine::Color::white());
  const engine::Image& img = ia->red->texture()->image();
  // The centre pixel lies well inside the square. Its red channel has to exceed green by more than
  // 60 of 255, which shows that the colour is in the texture itself.
  const uint8_t* mid = img.Pixel(img.width / 2, img.height / 2);
  EXPECT_GT(mid[0], mid[1] + 60);
  EXPECT_NEAR(ia->red->worldSize().x, layout::kBlockSize, 1e-4f);
}

// The triangles' solid and aim colliders cover exactly the drawn half of the cell.
TEST_F(BlockPrefabsTest, TriangleCollidersMatchTheirPictures) {
  for (Shape s : {PieceArt::TriangleBottomLeft, PieceArt::TriangleBottomRight, PieceArt::TriangleTopLeft,
                  PieceArt::TriangleTopRight}) {
    GameObject* g = Make(scenes::TriangleBlockPrefab(s), {2, -1});
    // The block has just been moved to (2, -1). Physics must take over that position before the
    // point queries below, or they would be answered for the old place.
    engine::Physics2D::SyncTransforms();
    auto* solid = g->GetComponent<engine::PolygonCollider2D>();
    auto* aim = g->transform()->GetChild(1)->gameObject()->GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(solid, nullptr);
    ASSERT_NE(aim, nullptr);
    const engine::Image art = engine::DrawShape(s, 64);
    const float half = layout::kBlockSize / 2;
    int checked = 0;
    for (int j = 0; j < 11; ++j)
      for (int i = 0; i < 11; ++i) {
        // Samples the centres of an 11 by 11 grid over the cell. For i = 0, u is 0.5 / 11 = 0.045,
        // which makes local.x -0.455 of a block, just inside the left edge.
        const float u = (i + 0.5f) / 11, v = (j + 0.5f) / 11;  // v from the bottom
        const Vector2 local{(u - 0.5f) * 2 * half, (v - 0.5f) * 2 * half};
        // Image rows run from the top while v runs from the bottom, hence 1 - v. The lowest grid
        // row, v = 0.045, reads pixel row 61 of 64.
        const int alpha = art.Pixel(static_cast<int>(u * 64), static_cast<int>((1 - v) * 64))[3];
        if (alpha > 40 && alpha < 215) continue;  // the soft edge
        // The picture rounds its corners and the collider doesn't; and a point on the long side is
        // on either side by a hair.
        bool nearCorner = false;
        // Corners come from the solid collider's own points, in the block's local space like the
        // sample, so the skipped zones follow whichever triangle is under test.
        for (Vector2 c : solid->points()) nearCorner |= Vector2::Distance(c, local) < 0.2f;
        // Comparing absolute values drops points near both diagonals of the cell, so one test
        // covers the long side of all four triangles.
        if (nearCorner || std::abs(std::abs(local.x) - std::abs(local.y)) < 0.05f) continue;
        const bool drawn = alpha >= 215;
        // Adds the block's position, which must match the one given to Make above.
        const Vector2 world = Vector2(2, -1) + local;
        EXPECT_EQ(solid->OverlapPoint(world), drawn)
            << engine::ShapeName(s) << " at " << local.x << "," << local.y;
        EXPECT_EQ(aim->OverlapPoint(world), drawn)
            << engine::ShapeName(s) << " at " << local.x << "," << local.y;
        ++checked;
      }
    // Guards against a loop that skips nearly everything and so passes without testing: more than
    // 60 of the 121 samples must have been compared.
    EXPECT_GT(checked, 60);
  }
}

TEST_F(BlockPrefabsTest, TheNumberFitsItsBlock) {
  GameObject* g = Make(scenes::SquareBlockPrefab());
  auto* text = g->GetComponent<Item>()->text;
  EXPECT_EQ(text->fontSize, 42);
  EXPECT_EQ(text->fontStyle, engine::FontStyle::Bold);
  EXPECT_EQ(text->color, engine::Color::white());
  // Three digits at full size take about 0.6 of a line each; they stay inside the block.
  EXPECT_LT(text->lineHeight(), layout::kBlockSize * 0.5f);
  // The two limits agree: at a line height of half a block, three digits come to 3 * 0.6 * 0.5 =
  // 0.9 of the block's width.
  EXPECT_LT(3 * 0.6f * text->lineHeight(), layout::kBlockSize * 0.9f);
  // Drawn above the block and its hit flash.
  EXPECT_GT(text->sortingOrder, g->GetComponent<engine::SpriteRenderer>()->sortingOrder);
}

TEST_F(BlockPrefabsTest, RegisterSetsEveryBlockAndEffectTemplate) {
  GameObject* g = GameObject::Create("ObjectPooling");
  // The object stays inactive while the component is added and its templates are set. It is
  // activated only afterwards, and the pooled objects are read after that, so the pools are filled
  // from finished templates.
  g->SetActive(false);
  auto* m = g->AddComponent<ObjectPoolerManager>();
  scenes::RegisterBlockPrefabs(*m);
  for (const auto& row : ObjectPoolerManager::Pools()) {
    const std::string field = row.templateField;
    // Picks the expected templates by field name. "Touch" and "Boom" may stand anywhere, while
    // "square" and "tria" must start the name; the short "tria" matches both the "triangle" and
    // the "triagle" spelling. A new pool whose name fits one of these patterns is expected to be
    // registered here as well.
    const bool ours = field.find("Touch") != std::string::npos || field.find("Boom") != std::string::npos ||
                      field == "brokenTemplate" || field.find("square") == 0 || field.find("tria") == 0;
    // Checks both directions: a matching field must be set, and every other one must still be
    // empty.
    EXPECT_EQ(static_cast<bool>(m->*row.tmpl), ours) << field;
  }
  g->SetActive(true);
  // Each block pool holds blocks of its own shape and kind.
  EXPECT_TRUE(m->squareHorizontalBomPooler->PooledObjects[0]->GetComponent<Item>()->horizontal);
  // The effect flag tells the four triangles apart, so two templates registered in each other's
  // place would show here.
  EXPECT_TRUE(m->triagleTopRightPooler->PooledObjects[0]->GetComponent<Item>()->effectTgtr);
  EXPECT_TRUE(m->triangleBottomLeftPooler->PooledObjects[0]->GetComponent<Item>()->effectTgbl);
  EXPECT_TRUE(m->triagleBottomRightPooler->PooledObjects[0]->GetComponent<Item>()->effectTgbr);
  EXPECT_TRUE(m->triagleTopLeftPooler->PooledObjects[0]->GetComponent<Item>()->effectTgtl);
  EXPECT_EQ(m->effectTouchTgbrPooler->PooledObjects[0]->name(), "EffectTouchTriangleBottomRight");
}

}  // namespace
