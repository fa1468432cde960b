#pragma once
// The block pictures, made once per shape, colour and size: the board's colour baking.
#include "platform/render/Sprite.h"

class BlockSprites {
 public:
  // Block pictures are baked at this size: crisp at phone resolutions, small in memory.
  static constexpr int kPixels = 128;
  // The shape multiplied by the colour (0xRRGGBB), `side` world units across. Named by shape and
  // colour ("square_red"), so the driver and the tests can tell the colours apart.
  static engine::SpritePtr Coloured(engine::Shape shape, unsigned rgb, float side);
  // The hit flash: the block's outline in white, bright at the rim and faint inside, so it reads
  // as light on the block and, once grown, as a ring rather than a grey slab.
  static engine::SpritePtr Flash(engine::Shape shape, float side);
};
