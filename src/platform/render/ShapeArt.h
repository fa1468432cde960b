#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/render/Image.h"

namespace engine {

class ShapeCanvas;

// Pictures drawn by code into a square canvas at whatever size the screen needs, so there are no
// image files and nothing blurs when scaled up. The engine draws its interface kit below; the
// game registers the pictures of its own pieces (RegisterShape).
//
// Conventions the renderer relies on:
// - Pivot: the centre of the canvas for every shape.
// - Tint: shapes are white (or grey shades) with alpha, so multiplying by a colour tints them.
//   Shapes whose colours are the point (Star, Diamond) say so (IsTintable() is false).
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

  // Effects.
  static const Shape Glow;  // soft radial glow, zero at the canvas edge
  // Rewards and map.
  static const Shape Star;     // gold, faceted
  static const Shape StarOff;  // the same star in grey shades, for an unearned star (tint it)
  static const Shape Diamond;  // cyan and blue facets
  static const Shape Lock;     // padlock: white body, grey shackle and keyhole
  // Interface frames and primitives.
  static const Shape Panel;   // rounded rectangle, corner radius 0.2 of the side
  static const Shape Button;  // rounded rectangle face (corner 0.22) over a darker bottom lip of 0.08
  static const Shape Frame;   // outline of Panel: corner 0.2, line 0.06
  // Rounded rectangle with corner 0.4: 9-sliced to a bar of height h with borders of 0.45 h, it
  // gives a capsule (progress bars, labels).
  static const Shape Pill;
  static const Shape Ribbon;  // banner with folded tails
  static const Shape Circle;  // flat disc filling the canvas
  static const Shape Ring;    // circle outline, line 0.1 of the side
  static const Shape Dot;     // small disc with a soft halo: aiming guide
  // Full-width horizontal band, a quarter of the side high: uniform along x, so it stretches
  // freely (fail line, dividers).
  static const Shape Bar;
  // Icons: white glyphs, centred with padding, strokes about 0.09 of the side.
  static const Shape IconPause, IconPlay, IconHome, IconRetry;
  static const Shape IconNext;  // arrow to the right
  static const Shape IconBack;  // arrow to the left
  static const Shape IconSoundOn, IconSoundOff, IconSettings, IconShop, IconClose, IconPlus, IconCheck;
  static const Shape IconVideo, IconHelp, IconTrophy, IconGift;
  static const Shape
      IconHand;  // pointing hand for the tutorial; the fingertip is at (0.40, 0.13) of the side
  static const Shape IconBolt, IconFastForward;
  static const Shape IconArrowDown;  // arrow down onto a floor line: call the balls back
  static const Shape IconNoInternet, IconMoreGames;

 private:
  uint16_t id_;
};
inline constexpr Shape Shape::Glow{0};
inline constexpr Shape Shape::Star{1};
inline constexpr Shape Shape::StarOff{2};
inline constexpr Shape Shape::Diamond{3};
inline constexpr Shape Shape::Lock{4};
inline constexpr Shape Shape::Panel{5};
inline constexpr Shape Shape::Button{6};
inline constexpr Shape Shape::Frame{7};
inline constexpr Shape Shape::Pill{8};
inline constexpr Shape Shape::Ribbon{9};
inline constexpr Shape Shape::Circle{10};
inline constexpr Shape Shape::Ring{11};
inline constexpr Shape Shape::Dot{12};
inline constexpr Shape Shape::Bar{13};
inline constexpr Shape Shape::IconPause{14};
inline constexpr Shape Shape::IconPlay{15};
inline constexpr Shape Shape::IconHome{16};
inline constexpr Shape Shape::IconRetry{17};
inline constexpr Shape Shape::IconNext{18};
inline constexpr Shape Shape::IconBack{19};
inline constexpr Shape Shape::IconSoundOn{20};
inline constexpr Shape Shape::IconSoundOff{21};
inline constexpr Shape Shape::IconSettings{22};
inline constexpr Shape Shape::IconShop{23};
inline constexpr Shape Shape::IconClose{24};
inline constexpr Shape Shape::IconPlus{25};
inline constexpr Shape Shape::IconCheck{26};
inline constexpr Shape Shape::IconVideo{27};
inline constexpr Shape Shape::IconHelp{28};
inline constexpr Shape Shape::IconTrophy{29};
inline constexpr Shape Shape::IconGift{30};
inline constexpr Shape Shape::IconHand{31};
inline constexpr Shape Shape::IconBolt{32};
inline constexpr Shape Shape::IconFastForward{33};
inline constexpr Shape Shape::IconArrowDown{34};
inline constexpr Shape Shape::IconNoInternet{35};
inline constexpr Shape Shape::IconMoreGames{36};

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
