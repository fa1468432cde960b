#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/render/Image.h"

namespace engine {

class ShapeCanvas;

// Pictures drawn by code into a square canvas at whatever size the screen needs, so there are no
// image files and nothing blurs when scaled up. The engine draws the few it uses itself below;
// the game registers its own pictures (RegisterShape).
//
// Conventions the renderer relies on:
// - Pivot: the centre of the canvas for every shape.
// - Tint: shapes are white (or grey shades) with alpha, so multiplying by a colour tints them.
//   Shapes whose colours are the point say so (IsTintable() is false).
// - Edges are anti-aliased over about one pixel. Shapes that fill the canvas (blocks, panels)
//   keep a one-pixel transparent margin so bilinear scaling still gives a soft edge.
// - 9-slice: NineSliceBorder() gives the border as a fraction of the side; from 20 px up the
//   corners lie entirely inside it, and everything between the borders is uniform.
class Shape {
 public:
  constexpr explicit Shape(uint16_t id) : id_(id) {}
  constexpr uint16_t id() const { return id_; }
  constexpr auto operator<=>(const Shape&) const = default;

  // Ids from here up are the game's.
  static constexpr uint16_t kFirstGameId = 256;

  // Interface primitives the engine's own screens (ad cards, toast) draw with.
  static const Shape Panel;  // rounded rectangle, corner radius 0.2 of the side
  // Rounded rectangle with corner 0.4: 9-sliced to a bar of height h with borders of 0.45 h, it
  // gives a capsule (progress bars, labels).
  static const Shape Pill;
  static const Shape Circle;     // flat disc filling the canvas
  static const Shape IconClose;  // white cross, strokes about 0.11 of the side

 private:
  uint16_t id_;
};
inline constexpr Shape Shape::Panel{0};
inline constexpr Shape Shape::Pill{1};
inline constexpr Shape Shape::Circle{2};
inline constexpr Shape Shape::IconClose{3};

// A shape the game draws: its stable lower-case name, how to draw it, its 9-slice border (0:
// only scaled) and whether tinting it is allowed.
struct ShapeRecipe {
  const char* name;
  void (*draw)(ShapeCanvas& canvas, Shape shape);
  float nineSliceBorder = 0;
  bool tintable = true;
};
// Adds one of the game's shapes (id from Shape::kFirstGameId). An id or a name that is taken is
// refused with a log line.
void RegisterShape(Shape shape, const ShapeRecipe& recipe);

// Every shape: the engine's in declaration order, then the game's by id.
std::span<const Shape> AllShapes();

// Draws `s` into a canvas of pixels x pixels. Sizes outside 1..kMaxShapePixels and unknown
// shapes give an empty image and a log line.
inline constexpr int kMaxShapePixels = 2048;
Image DrawShape(Shape s, int pixels);

// Stable lower-case names ("panel", "icon_pause", the game's "square"), for scene set-up and
// tools.
const char* ShapeName(Shape s);
std::optional<Shape> ShapeFromName(std::string_view name);

// Border of a 9-slice as a fraction of the side, or 0 for shapes that must only be scaled.
float NineSliceBorder(Shape s);

// False for shapes whose colours are the point; tinting those would spoil them.
bool IsTintable(Shape s);

}  // namespace engine
