#pragma once
// The pictures of the board's pieces, drawn by code and registered with the engine's shapes at
// start-up. Blocks fill their cell; the rest are white (or grey shades) for tinting.
#include "platform/render/ShapeArt.h"

struct PieceArt {
  // Blocks. Square: rounded square, corner radius 0.12 of the side, lit top lip and darker
  // bottom lip (greyscale). Triangles: the half of the cell on the side of the named corner,
  // which holds the right angle; same corners and lips.
  static constexpr engine::Shape Square{engine::Shape::kFirstGameId};
  static constexpr engine::Shape TriangleBottomLeft{engine::Shape::kFirstGameId + 1};
  static constexpr engine::Shape TriangleBottomRight{engine::Shape::kFirstGameId + 2};
  static constexpr engine::Shape TriangleTopLeft{engine::Shape::kFirstGameId + 3};
  static constexpr engine::Shape TriangleTopRight{engine::Shape::kFirstGameId + 4};
  // Board pieces and effects.
  static constexpr engine::Shape Ball{engine::Shape::kFirstGameId + 5};       // disc with a faint lower shade
  static constexpr engine::Shape ExtraBall{engine::Shape::kFirstGameId + 6};  // ring with a plus
  static constexpr engine::Shape LaserItemHorizontal{engine::Shape::kFirstGameId +
                                                     7};  // ring, left-right arrow
  static constexpr engine::Shape LaserItemVertical{engine::Shape::kFirstGameId + 8};  // ring, up-down arrow
  static constexpr engine::Shape LaserItemCross{engine::Shape::kFirstGameId + 9};     // ring with both arrows
  static constexpr engine::Shape Spinner{engine::Shape::kFirstGameId +
                                         10};  // the deflector: two blades around a hub
  static constexpr engine::Shape ArrowsHorizontal{engine::Shape::kFirstGameId +
                                                  11};  // bold double arrow: row bomb
  static constexpr engine::Shape ArrowsVertical{engine::Shape::kFirstGameId + 12};  // column bomb mark
  static constexpr engine::Shape ArrowsCross{engine::Shape::kFirstGameId +
                                             13};  // four-way arrows: cross bomb
  static constexpr engine::Shape Burst{engine::Shape::kFirstGameId +
                                       14};  // explosion star: square bomb, blast flash
  static constexpr engine::Shape Bomb{engine::Shape::kFirstGameId + 15};  // round bomb with a fuse and spark
  // Horizontal beam: bright core, glow fading to the top and bottom.
  static constexpr engine::Shape Laser{engine::Shape::kFirstGameId + 16};
  static constexpr engine::Shape Cross{engine::Shape::kFirstGameId +
                                       17};  // two beams crossing, glowing centre
  static constexpr engine::Shape Shard{engine::Shape::kFirstGameId +
                                       18};  // broken piece with a lighter facet
  static constexpr engine::Shape Stripes{engine::Shape::kFirstGameId +
                                         19};  // warning stripes; tile both ways
};
