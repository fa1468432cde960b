/*
 * Builds the templates from which the pool manager makes blocks, bombs, hit flashes, the
 * broken-block effect and blasts. The block, bomb, touch and blast factories settle shape, name
 * and size up front and capture what they need by value in a Prefab function, which then adds the
 * children and components to the GameObject it is given. Plain blocks and bombs both go through
 * BuildBlock, so they share colliders, label, shard holder and Item wiring, and the factory then
 * sets the Item's flags. RegisterBlockPrefabs calls the factories and fills the manager's fields.
 */
#include "scenes/BlockPrefabs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "common/GameLayers.h"
#include "common/GameShapes.h"
#include "common/Palette.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/BlockSprites.h"
#include "pieces/BrokenControl.h"
#include "pieces/EffectBurst.h"
#include "pieces/EffectTouch.h"
#include "pieces/HitPop.h"
#include "pieces/Item.h"
#include "pieces/OffSceneObject.h"
#include "pieces/PieceArt.h"
#include "pieces/SelfDestructShatter.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/ShardHolder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShatter.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "scenes/LevelLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::Shape;
using engine::SpritePtr;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

namespace scenes {
namespace {

constexpr float kHalf = layout::kBlockSize / 2;
// A line of the label is fontSize x characterSize / 10 units: 0.42 at the full size.
constexpr float kLabelCharacterSize = 0.1f;

// Drawing order inside the board layer: block, bomb mark, hit flash, number.
constexpr int kOrderBlock = 0;
constexpr int kOrderMark = 1;
constexpr int kOrderFlash = 2;
constexpr int kOrderLabel = 3;

// Effect timings (game seconds).
constexpr float kBlastShowSeconds = 0.45f;
// Shorter than the 0.45 s the blast object is shown, so the flash plays to its end before the
// object goes.
constexpr float kBlastFlashSeconds = 0.4f;
constexpr float kBrokenFlashSeconds = 0.45f;
constexpr float kBombMarkOpacity = 0.6f;
constexpr float kBombMarkScale = 0.78f;

// Colours of the eight plain sprites, by Item field.
struct Palette {
  unsigned blue = palette::kBlockBlue, green = palette::kBlockGreen, lightYellow = palette::kBlockLightYellow,
           purple = palette::kBlockPurple, red = palette::kBlockRed, yellow = palette::kBlockYellow,
           orange = palette::kBlockOrange, pink = palette::kBlockPink;
};

bool IsTriangle(Shape s) {
  return s == PieceArt::TriangleBottomLeft || s == PieceArt::TriangleBottomRight ||
         s == PieceArt::TriangleTopLeft || s == PieceArt::TriangleTopRight;
}

// The block's outline in its own space; triangles hold their right angle at the named corner.
std::vector<Vector2> Outline(Shape s) {
  // Half of 0.94 is 0.47, so the bottom-left triangle runs (-0.47, -0.47), (0.47, -0.47), (-0.47,
  // 0.47). Each outline below lists its corners counter-clockwise.
  const float h = kHalf;
  switch (s.id()) {
    case PieceArt::TriangleBottomLeft.id():
      return {{-h, -h}, {h, -h}, {-h, h}};
    case PieceArt::TriangleBottomRight.id():
      return {{-h, -h}, {h, -h}, {h, h}};
    case PieceArt::TriangleTopLeft.id():
      return {{-h, -h}, {h, h}, {-h, h}};
    case PieceArt::TriangleTopRight.id():
      return {{h, -h}, {h, h}, {-h, h}};
    default:
      return {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  }
}

// Gives a triangle a polygon of its three corners and any other shape a box of the full block
// size. BuildBlock calls it twice with the same shape, solid for the block and as a trigger for
// its aim target, so both have the same edge.
void AddOutlineCollider(GameObject& g, Shape s, bool trigger) {
  if (IsTriangle(s)) {
    auto* c = g.AddComponent<engine::PolygonCollider2D>();
    c->SetPoints(Outline(s));
    c->SetIsTrigger(trigger);
  } else {
    auto* c = g.AddComponent<engine::BoxCollider2D>();
    c->SetSize({layout::kBlockSize, layout::kBlockSize});
    c->SetIsTrigger(trigger);
  }
}

// A shape sprite of `size` world units, drawn at whatever resolution the screen needs.
SpritePtr ShapeSprite(Shape shape, float size) { return engine::Sprite::Create(shape, 100, 100 / size); }

SpriteRenderer* AddPicture(GameObject& g, SpritePtr sprite, Color color, const char* layer, int order) {
  auto* r = g.AddComponent<SpriteRenderer>(std::move(sprite), color);
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  return r;
}

GameObject* Child(GameObject& parent, const char* name, Vector3 at = {}, Vector3 scale = {1, 1, 1},
                  float rotation = 0) {
  GameObject* c = GameObject::Create(name, parent.transform());
  c->transform()->SetLocalPosition(at);
  c->transform()->SetLocalScale(scale);
  c->transform()->SetLocalRotation(rotation);
  return c;
}

// The sprites of one block template, made once by the factory. The prefab function captures this
// by value, so each block built from it uses the same sprites instead of asking for new ones.
struct BlockLook {
  Shape shape = PieceArt::Square;
  SpritePtr start;  // what the renderer shows before the colour rule runs
  SpritePtr blue, green, lightYellow, purple, red, yellow, orange, pink;
};

// Gets the eight colour sprites of one shape and starts on blue. BombBlockPrefab replaces only the
// start sprite, so bombs have the full set of colours too.
BlockLook PlainLook(Shape shape) {
  const Palette p;
  BlockLook l;
  l.shape = shape;
  l.blue = BlockSprite(shape, p.blue);
  l.green = BlockSprite(shape, p.green);
  l.lightYellow = BlockSprite(shape, p.lightYellow);
  l.purple = BlockSprite(shape, p.purple);
  l.red = BlockSprite(shape, p.red);
  l.yellow = BlockSprite(shape, p.yellow);
  l.orange = BlockSprite(shape, p.orange);
  l.pink = BlockSprite(shape, p.pink);
  l.start = l.blue;
  return l;
}

// The parts every block shares; the caller sets the flags.
Item* BuildBlock(GameObject& g, const BlockLook& look) {
  g.SetLayer(layers::kBlock);
  auto* renderer = AddPicture(g, look.start, Color::white(), layout::kSortBoard, kOrderBlock);
  AddOutlineCollider(g, look.shape, false);

  // Text, AimTarget and Shards have to be created in this order, because the shard holder is
  // reached by its child index; a new child put before it would shift that index.
  GameObject* label = Child(g, "Text");
  auto* text = label->AddComponent<engine::TextMesh>();
  text->fontSize = Item::kFontSize;
  text->characterSize = kLabelCharacterSize;
  text->fontStyle = engine::FontStyle::Bold;
  text->color = Color::Hex(palette::kBlockText);
  text->sortingLayerName = layout::kSortBoard;
  text->sortingOrder = kOrderLabel;
  // A triangle's number sits towards its right angle, inside the filled half.
  const float in = 0.17f * layout::kBlockSize;
  // The shift is 0.17 of 0.94, about 0.16 on each axis, close to the triangle's centre of mass at
  // a third of the half side, 0.157. A bottom-left triangle gets (-0.16, -0.16), and a square
  // keeps its number at the centre.
  switch (look.shape.id()) {
    case PieceArt::TriangleBottomLeft.id():
      label->transform()->SetLocalPosition({-in, -in, 0});
      break;
    case PieceArt::TriangleBottomRight.id():
      label->transform()->SetLocalPosition({in, -in, 0});
      break;
    case PieceArt::TriangleTopLeft.id():
      label->transform()->SetLocalPosition({-in, in, 0});
      break;
    case PieceArt::TriangleTopRight.id():
      label->transform()->SetLocalPosition({in, in, 0});
      break;
    default:
      break;
  }

  GameObject* aim = Child(g, "AimTarget");
  aim->SetLayer(layers::kAimTarget);
  AddOutlineCollider(*aim, look.shape, true);

  GameObject* shards = Child(g, "Shards");
  shards->AddComponent<engine::ShardHolder>()->SetEnabled(false);
  // Its clean-up comes along, off until the break, so that breaking adds nothing to it.
  shards->AddComponent<SelfDestructShatter>()->SetEnabled(false);

  auto* shatter = g.AddComponent<engine::SpriteShatter>();
  shatter->holderIndex = Item::kShardHolderChild;
  shatter->pieceSortingLayerName = layout::kSortEffects;

  auto* item = g.AddComponent<Item>();
  item->sprite = renderer;
  item->text = text;
  item->blue = look.blue;
  item->green = look.green;
  item->lightYellow = look.lightYellow;
  item->purple = look.purple;
  item->red = look.red;
  item->yellow = look.yellow;
  item->orange = look.orange;
  item->pink = look.pink;
  auto* pop = g.AddComponent<HitPop>();
  pop->body = renderer;
  pop->number = text;
  item->pop = pop;
  return item;
}

// Lets the factories go on with a usable shape: any other one, the square included, is logged and
// becomes the bottom-left triangle. TouchEffectPrefab therefore lets the square past before it
// calls this.
Shape TriangleOrDefault(Shape corner) {
  if (IsTriangle(corner)) return corner;
  engine::Log::Write(std::string("Block templates: '") + engine::ShapeName(corner) +
                     "' is not a triangle; using the bottom-left triangle");
  return PieceArt::TriangleBottomLeft;
}

// Callers pass a shape that has been through TriangleOrDefault, so the default case stands for the
// bottom-left triangle alone.
const char* TriangleName(Shape s) {
  switch (s.id()) {
    case PieceArt::TriangleBottomRight.id():
      return "TriangleBottomRight";
    case PieceArt::TriangleTopLeft.id():
      return "TriangleTopLeft";
    case PieceArt::TriangleTopRight.id():
      return "TriangleTopRight";
    default:
      return "TriangleBottomLeft";
  }
}

struct BombLook {
  const char* name;
  Shape mark;
  unsigned base;
};
// Horizontal and vertical bombs share the orange base and differ by the arrows of their mark.
// Horizontal is handled by the default case.
BombLook BombLookOf(BombKind k) {
  switch (k) {
    case BombKind::Vertical:
      return {"SquareVerticalBom", PieceArt::ArrowsVertical, palette::kBlockOrange};
    case BombKind::Cross:
      return {"SquareCrossBom", PieceArt::ArrowsCross, palette::kBlockPink};
    case BombKind::Square:
      return {"SquareSquareBom", PieceArt::Burst, palette::kBlockRed};
    default:
      return {"SquareHorizontalBom", PieceArt::ArrowsHorizontal, palette::kBlockOrange};
  }
}

// A band of light along x, `length` long; EffectBurst on its parent squeezes it across.
void AddBeam(GameObject& flash, float length, float rotation) {
  // The laser picture is one unit in size, so the child's scale is the beam's size: length along
  // its own x and 1.1 across. The rotation turns the scaled child, so 90 gives an upright beam of
  // the same length.
  GameObject* glow = Child(flash, "Glow", {}, {length, 1.1f, 1}, rotation);
  AddPicture(*glow, ShapeSprite(PieceArt::Laser, 1), Color::Hex(palette::kBlockOrange, 0.9f),
             layout::kSortEffects, 0);
  GameObject* core = Child(flash, "Core", {}, {length, 0.45f, 1}, rotation);
  AddPicture(*core, ShapeSprite(PieceArt::Laser, 1), Color::Hex(palette::kBlockLightYellow),
             layout::kSortEffects, 1);
}

}  // namespace

SpritePtr BlockSprite(Shape shape, unsigned rgb) {
  return BlockSprites::Coloured(shape, rgb, layout::kBlockSize);
}

Vector2 BlastSize(BlastKind kind) {
  switch (kind) {
    case BlastKind::Vertical:
      // Half the width is 0.25, while a block beside the centre one begins at least 0.47 from the
      // centre as long as blocks do not overlap, so only the bomb's own column is reached.
      return {0.5f, 10.f};
    case BlastKind::Square:
      return {2.9f, 2.9f};  // the eight neighbours, not a block further
    default:
      return {2 * layout::kBoardHalfWidth, 0.5f};  // the row, not the rows above and below
  }
}

Prefab SquareBlockPrefab() {
  BlockLook look = PlainLook(PieceArt::Square);
  return Prefab{"Square", [look](GameObject& g) {
                  Item* item = BuildBlock(g, look);
                  // Plain squares and triangles set none; the bombs leave it alone and set one of
                  // their four kind flags instead.
                  item->none = true;
                  item->effectSquare = true;
                }};
}

Prefab TriangleBlockPrefab(Shape corner) {
  // Corrected before anything uses it, so that name, sprites, colliders and flags agree even after
  // a wrong shape was passed.
  const Shape shape = TriangleOrDefault(corner);
  BlockLook look = PlainLook(shape);
  return Prefab{TriangleName(shape), [look](GameObject& g) {
                  Item* item = BuildBlock(g, look);
                  item->none = true;
                  item->effectTgbl = look.shape == PieceArt::TriangleBottomLeft;
                  item->effectTgbr = look.shape == PieceArt::TriangleBottomRight;
                  item->effectTgtl = look.shape == PieceArt::TriangleTopLeft;
                  item->effectTgtr = look.shape == PieceArt::TriangleTopRight;
                }};
}

Prefab BombBlockPrefab(BombKind kind) {
  const BombLook bomb = BombLookOf(kind);
  BlockLook look = PlainLook(PieceArt::Square);
  look.start = BlockSprite(PieceArt::Square, bomb.base);
  return Prefab{bomb.name, [look, bomb, kind](GameObject& g) {
                  Item* item = BuildBlock(g, look);
                  // One comparison holds, so one kind flag is set. square tells the bomb's kind
                  // and effectSquare its shape, which is why a horizontal bomb has effectSquare
                  // but not square.
                  item->horizontal = kind == BombKind::Horizontal;
                  item->vertical = kind == BombKind::Vertical;
                  item->cross = kind == BombKind::Cross;
                  item->square = kind == BombKind::Square;
                  item->effectSquare = true;
                  // Added after BuildBlock, so it becomes child 3 and leaves the shard holder at
                  // its index. The mark is 0.94 x 0.78, about 0.73 units wide, and draws above the
                  // block but below the number.
                  GameObject* mark = Child(g, "BombMark", {}, {kBombMarkScale, kBombMarkScale, 1});
                  AddPicture(*mark, ShapeSprite(bomb.mark, layout::kBlockSize),
                             Color::Hex(palette::kBombMark, kBombMarkOpacity), layout::kSortBoard,
                             kOrderMark);
                }};
}

Prefab TouchEffectPrefab(Shape shape) {
  if (shape != PieceArt::Square) shape = TriangleOrDefault(shape);
  SpritePtr sprite = BlockSprites::Flash(shape, layout::kBlockSize);
  return Prefab{std::string("EffectTouch") + (shape == PieceArt::Square ? "Square" : TriangleName(shape)),
                [sprite](GameObject& g) {
                  // Order 2 puts the flash over the block and its bomb mark but under the number,
                  // which stays readable.
                  auto* r = AddPicture(g, sprite, Color::white(), layout::kSortBoard, kOrderFlash);
                  g.AddComponent<EffectTouch>()->spriteRenderer = r;
                }};
}

Prefab BrokenEffectPrefab() {
  return Prefab{
      "Broken", [](GameObject& g) {
        // BrokenControl sits on the root and the burst on a child, so the burst's scaling leaves
        // the root's own scale alone.
        g.AddComponent<BrokenControl>();
        GameObject* flash = Child(g, "Flash");
        auto* burst = flash->AddComponent<EffectBurst>();
        burst->duration = kBrokenFlashSeconds;
        // The scale reaches ring and chips alike because both are children of the flash: the ring,
        // 1.1 units wide, grows from 0.77 to about 1.38.
        burst->scaleFrom = {0.7f, 0.7f, 1};
        burst->scaleTo = {1.25f, 1.25f, 1};
        burst->spread = 1.6f;
        GameObject* ring = Child(*flash, "Ring");
        AddPicture(*ring, ShapeSprite(GameShapes::Ring, 1.1f), Color(1, 1, 1, 0.8f), layout::kSortEffects, 0);
        // Six chips thrown out from the middle.
        constexpr int kChips = 6;
        for (int i = 0; i < kChips; ++i) {
          // The chips stand 60 degrees apart from 15 to 315, each 0.28 from the middle; the first
          // is at about (0.27, 0.07). The extra turn of 47 degrees per chip keeps them from
          // pointing the same way.
          const float a = (60.f * i + 15.f) * engine::Mathf::Deg2Rad;
          GameObject* chip =
              Child(*flash, "Chip", {0.28f * std::cos(a), 0.28f * std::sin(a), 0}, {1, 1, 1}, 47.f * i);
          AddPicture(*chip, ShapeSprite(PieceArt::Shard, 0.2f), Color(1, 1, 1, 0.9f), layout::kSortEffects,
                     1);
        }
      }};
}

Prefab BlastPrefab(BlastKind kind) {
  // One size serves the trigger and the picture, so a change in BlastSize alters both.
  const Vector2 reach = BlastSize(kind);
  const char* name = kind == BlastKind::Vertical ? "EffectBoomVertical"
                     : kind == BlastKind::Square ? "EffectBoomSquare"
                                                 : "EffectBoomHorizontal";
  return Prefab{name, [kind, reach](GameObject& g) {
                  g.SetLayer(layers::kBlast);
                  auto* trigger = g.AddComponent<engine::BoxCollider2D>();
                  trigger->SetSize(reach);
                  trigger->SetIsTrigger(true);
                  auto* off = g.AddComponent<OffSceneObject>();
                  off->offTime = true;
                  off->timeOff = kBlastShowSeconds;

                  // The look lives on a child: scaling it must not change the trigger's reach.
                  GameObject* flash = Child(g, "Flash");
                  auto* burst = flash->AddComponent<EffectBurst>();
                  burst->duration = kBlastFlashSeconds;
                  switch (kind) {
                    case BlastKind::Horizontal:
                      // The beam is 0.4 longer than the trigger, 0.2 past each end. The burst
                      // squeezes y only, so the core's width of 0.45 goes from 0.81 to 0.09 while
                      // the length stays.
                      AddBeam(*flash, reach.x + 0.4f, 0);
                      burst->scaleFrom = {1, 1.8f, 1};
                      burst->scaleTo = {1, 0.2f, 1};
                      break;
                    case BlastKind::Vertical:
                      // The turn is on the beam and not on the flash, so across is the flash's x
                      // here and that axis is squeezed. The beam is 10.4 long.
                      AddBeam(*flash, reach.y + 0.4f, 90);
                      burst->scaleFrom = {1.8f, 1, 1};
                      burst->scaleTo = {0.2f, 1, 1};
                      break;
                    case BlastKind::Square: {
                      // The glow is 3.5 wide and the star 2.9, the trigger's own size. Scaled
                      // together, the star grows from about 1.3 to 3.3 and so ends a little past
                      // the trigger.
                      GameObject* glow = Child(*flash, "Glow");
                      AddPicture(*glow, ShapeSprite(GameShapes::Glow, reach.x + 0.6f),
                                 Color::Hex(palette::kBlockOrange, 0.9f), layout::kSortEffects, 0);
                      GameObject* star = Child(*flash, "Burst");
                      AddPicture(*star, ShapeSprite(PieceArt::Burst, reach.x),
                                 Color::Hex(palette::kBlockLightYellow), layout::kSortEffects, 1);
                      burst->scaleFrom = {0.45f, 0.45f, 1};
                      burst->scaleTo = {1.15f, 1.15f, 1};
                      break;
                    }
                  }
                }};
}

// Each field gets a Prefab of its own, and the block sprites are requested during this call rather
// than when the first block appears. The order of the lines does not matter, but the pairing of
// field and shape does: a wrong pair would give the pool a block or flash of another corner.
void RegisterBlockPrefabs(ObjectPoolerManager& m) {
  m.squareTemplate = SquareBlockPrefab();
  m.triangleBottomLeftTemplate = TriangleBlockPrefab(PieceArt::TriangleBottomLeft);
  m.triagleBottomRightTemplate = TriangleBlockPrefab(PieceArt::TriangleBottomRight);
  m.triagleTopLeftTemplate = TriangleBlockPrefab(PieceArt::TriangleTopLeft);
  m.triagleTopRightTemplate = TriangleBlockPrefab(PieceArt::TriangleTopRight);
  m.squareHorizontalBomTemplate = BombBlockPrefab(BombKind::Horizontal);
  m.squareVerticalBomTemplate = BombBlockPrefab(BombKind::Vertical);
  m.squareCrossBomTemplate = BombBlockPrefab(BombKind::Cross);
  m.squareSquareBomTemplate = BombBlockPrefab(BombKind::Square);

  m.effectTouchSquareTemplate = TouchEffectPrefab(PieceArt::Square);
  m.effectTouchTgblTemplate = TouchEffectPrefab(PieceArt::TriangleBottomLeft);
  m.effectTouchTgbtTemplate = TouchEffectPrefab(PieceArt::TriangleBottomRight);
  m.effectTouchTgtlTemplate = TouchEffectPrefab(PieceArt::TriangleTopLeft);
  m.effectTouchTgtrTemplate = TouchEffectPrefab(PieceArt::TriangleTopRight);

  m.brokenTemplate = BrokenEffectPrefab();
  m.effectBoomHorizontalTemplate = BlastPrefab(BlastKind::Horizontal);
  m.effectBoomVerticalTemplate = BlastPrefab(BlastKind::Vertical);
  m.effectBoomSquareTemplate = BlastPrefab(BlastKind::Square);
}

}  // namespace scenes
