#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "platform/render/Image.h"

namespace engine {

// Every picture of the game, drawn by code into a square canvas at whatever size the screen
// needs, so there are no image files and nothing blurs when scaled up.
//
// Conventions the renderer relies on:
// - Pivot: the centre of the canvas for every shape.
// - Tint: shapes are white (or grey shades) with alpha, so multiplying by a colour tints them.
//   Only Star and Diamond carry their own colours (IsTintable() is false for them).
// - Edges are anti-aliased over about one pixel. Shapes that fill the canvas (blocks, panels)
//   keep a one-pixel transparent margin so bilinear scaling still gives a soft edge.
// - Blocks fill the cell: a block drawn at the cell's size needs no further scaling.
// - 9-slice: NineSliceBorder() gives the border as a fraction of the side; from 20 px up the
//   corners lie entirely inside it, and everything between the borders is uniform.
enum class Shape {
  // Blocks. Square: rounded square, corner radius 0.12 of the side, lit top lip and darker
  // bottom lip (greyscale). Triangles: the half of the cell on the side of the named corner,
  // which holds the right angle; same corners and lips.
  Square,
  TriangleBottomLeft,
  TriangleBottomRight,
  TriangleTopLeft,
  TriangleTopRight,
  // Board pieces and effects.
  Ball,                 // disc with a faint lower shade
  ExtraBall,            // ring with a plus: the extra-ball piece
  LaserItemHorizontal,  // ring with a left-right arrow: the row laser piece
  LaserItemVertical,    // ring with an up-down arrow: the column laser piece
  LaserItemCross,       // ring with both arrows
  Spinner,              // the deflector: two-bladed propeller around a hub
  ArrowsHorizontal,     // bold double arrow, for marking a block (row bomb)
  ArrowsVertical,       // column bomb mark
  ArrowsCross,          // four-way arrows, cross bomb mark
  Burst,                // explosion star: square bomb mark and blast flash
  Bomb,                 // round bomb with a fuse and spark
  Laser,                // horizontal beam: bright core, glow fading to the top and bottom
  Cross,                // a horizontal and a vertical beam crossing, glowing centre
  Glow,                 // soft radial glow, zero at the canvas edge
  Shard,                // irregular broken piece with a lighter facet
  Stripes,              // diagonal warning stripes; tiles seamlessly in both directions
  // Rewards and map.
  Star,     // gold, faceted
  StarOff,  // the same star in grey shades, for an unearned star (tint it)
  Diamond,  // cyan and blue facets
  Lock,     // padlock: white body, grey shackle and keyhole
  // UI frames and primitives.
  Panel,   // rounded rectangle, corner radius 0.2 of the side
  Button,  // rounded rectangle face (corner 0.22) over a darker bottom lip of 0.08
  Frame,   // outline of Panel: corner 0.2, line 0.06
  Pill,    // rounded rectangle with corner 0.4: 9-sliced to a bar of height h with borders of
           // 0.45 h, it gives a capsule (progress bars, labels)
  Ribbon,  // banner with folded tails
  Circle,  // flat disc filling the canvas
  Ring,    // circle outline, line 0.1 of the side
  Dot,     // small disc with a soft halo: aiming guide
  Bar,     // full-width horizontal band, a quarter of the side high: uniform along x, so it
           // stretches freely (fail line, dividers)
  // Icons: white glyphs, centred with padding, strokes about 0.09 of the side.
  IconPause,
  IconPlay,
  IconHome,
  IconRetry,
  IconNext,  // arrow to the right
  IconBack,  // arrow to the left
  IconSoundOn,
  IconSoundOff,
  IconSettings,
  IconShop,
  IconClose,
  IconPlus,
  IconCheck,
  IconVideo,
  IconHelp,
  IconTrophy,
  IconGift,
  IconHand,  // pointing hand for the tutorial; the fingertip is at (0.40, 0.13) of the side
  IconBolt,
  IconFastForward,
  IconArrowDown,  // arrow down onto a floor line: call the balls back
  IconNoInternet,
  IconMoreGames,
};

// Every shape, in declaration order.
std::span<const Shape> AllShapes();

// Draws `s` into a canvas of pixels x pixels. Sizes outside 1..kMaxShapePixels give an empty
// image and a log line.
inline constexpr int kMaxShapePixels = 2048;
Image DrawShape(Shape s, int pixels);

// Stable lower-case names ("square", "triangle_bl", "icon_pause"), for scene set-up and tools.
const char* ShapeName(Shape s);
std::optional<Shape> ShapeFromName(std::string_view name);

// Border of a 9-slice as a fraction of the side, or 0 for shapes that must only be scaled.
float NineSliceBorder(Shape s);

// False for shapes whose colours are the point; tinting those would spoil them.
bool IsTintable(Shape s);

}  // namespace engine
