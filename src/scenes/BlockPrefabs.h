#pragma once
// Templates of the blocks and of the effects they use, for the pool manager.
//
// Every block template is one object on layer 10 with, in this order: a SpriteRenderer, a
// solid collider of its shape (no body: it follows the board container), a SpriteShatter and
// the Item. Its children, in this order:
//   0 "Text"       the number (TextMesh)
//   1 "AimTarget"  layer 16, a trigger of the block's shape: the aim ray stops there
//   2 "Shards"     the holder of the shards (ShardHolder); it leaves with the shards when the
//                  block shatters and the next shatter makes a new one at the same index
//   3 "BombMark"   bomb blocks only: the mark that tells the bomb's kind
// Plain blocks share one coloured sprite per colour and shape (BlockSprite).
#include "pieces/PieceArt.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeArt.h"
#include "platform/render/Sprite.h"

class ObjectPoolerManager;

namespace scenes {

enum class BombKind { Horizontal, Vertical, Cross, Square };
enum class BlastKind { Horizontal, Vertical, Square };

// Kinds 1 and 2.
engine::Prefab SquareBlockPrefab();
// Kinds 3 to 6: PieceArt::TriangleBottomLeft, TriangleBottomRight, TriangleTopRight, TriangleTopLeft.
// Another shape logs a line and gives the bottom-left triangle.
engine::Prefab TriangleBlockPrefab(engine::Shape corner);
// Kinds 7 to 10.
engine::Prefab BombBlockPrefab(BombKind kind);
// The hit flash of a block of that shape (PieceArt::Square or one of the four triangles).
engine::Prefab TouchEffectPrefab(engine::Shape shape);
engine::Prefab BrokenEffectPrefab();
engine::Prefab BlastPrefab(BlastKind kind);

// Sets the manager's template fields of the block, touch-effect, broken-block and blast pools.
// Call it before the manager wakes (right after AddComponent on an inactive object).
void RegisterBlockPrefabs(ObjectPoolerManager& manager);

// A block shape in one palette colour (0xRRGGBB), block-sized (0.94 world units); made once
// per shape and colour, then shared.
engine::SpritePtr BlockSprite(engine::Shape shape, unsigned rgb);

// How far each blast reaches: the size of its trigger, in world units.
engine::Vector2 BlastSize(BlastKind kind);

}  // namespace scenes
