/*
 * Draws the board pieces from code as signed distance functions, negative inside a shape and
 * positive outside, on a unit canvas whose y axis points down. At start-up each table entry is
 * registered under its name with the same Draw function, which picks the drawing by shape id. Most
 * shapes are built in layers, later fills covering earlier ones, so the order of calls is part of
 * the picture. A new piece needs both a table entry and a case in Draw.
 */
#include "pieces/PieceArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/DistanceField.h"
#include "platform/render/ShapeCanvas.h"

namespace {
using namespace engine::sdf;
using engine::Grey;
using engine::HalfPlane;
using engine::kWhite;
using engine::Mix;
using engine::ShapeCanvas;

// Shared by the square and the triangles, so their corners match when they stand side by side.
constexpr float kBlockCorner = 0.12f;

// A block face: a darker lip along the bottom, a lit lip along the top, following the
// outline (the shape moved up and down shows where each lip is).
template <class Sd>
void Block(ShapeCanvas& c, Sd sd) {
  // The max of two distances is their overlap. On the square, y = 0.97 falls outside once moved
  // down 0.06, so it keeps the dark base; y = 0.03 falls outside once moved up 0.05, so it stays
  // white; y = 0.5 passes every test and ends at 0.92.
  constexpr float kTop = 0.05f, kBottom = 0.06f;
  c.Fill(sd, Grey(0.8f));
  c.Fill([&](V2 p) { return std::max(sd(p), sd(p + V2{0, kBottom})); }, kWhite);
  c.Fill([&](V2 p) { return std::max(sd(p + V2{0, kBottom}), sd(p - V2{0, kTop})); }, Grey(0.92f));
}

// The corner given is where the right angle sits; the other two points are mirrored from it. {0,
// 1} gives the bottom left, bottom right and top left corners, each inset by one pixel. The
// winding differs from corner to corner, so RoundPoly has to accept both directions.
void DrawTriangle(ShapeCanvas& c, V2 rightAngle) {
  const float m = c.Px();
  const float x0 = rightAngle.x < 0.5f ? m : 1 - m, y0 = rightAngle.y < 0.5f ? m : 1 - m;
  const RoundPoly tri({{x0, y0}, {1 - x0, y0}, {x0, 1 - y0}}, kBlockCorner);
  Block(c, tri);
}

// A disc lit from above: the bottom crescent is a shade darker.
void ShadedDisc(ShapeCanvas& c, V2 centre, float r) {
  const auto disc = [=](V2 p) { return SdCircle(p, centre, r); };
  c.Fill(disc, Grey(0.86f));
  // The white disc is cut by a copy of itself shifted by 12% of the radius, so the crescent scales
  // with the disc: 0.036 at its thickest for a radius of 0.3.
  c.Fill([&](V2 p) { return std::max(disc(p), disc(p + V2{0, r * 0.12f})); }, kWhite);
}

// Double-headed arrow along x, centred on the canvas.
class DoubleArrow {
 public:
  // The shaft ends halfway into each head, so no gap shows at the joint. With 0.27 and 0.14 the
  // tip is at 0.77, the head's base at 0.63 and the shaft's end at 0.70.
  DoubleArrow(float halfLength, float halfWidth, float headLength, float headHalfWidth)
      : shaft_(halfLength - headLength * 0.5f),
        halfWidth_(halfWidth),
        right_({{0.5f + halfLength, 0.5f},
                {0.5f + halfLength - headLength, 0.5f + headHalfWidth},
                {0.5f + halfLength - headLength, 0.5f - headHalfWidth}},
               headHalfWidth * 0.18f) {}
  float operator()(V2 p) const {
    const float shaft = SdSegment(p, {0.5f - shaft_, 0.5f}, {0.5f + shaft_, 0.5f}, halfWidth_);
    // Only the right head is stored; the left one comes from testing the mirrored point. The min
    // joins the three parts into one outline, so they are filled together without seams.
    return std::min({shaft, right_(p), right_(MirrorX(p))});
  }

 private:
  float shaft_, halfWidth_;
  RoundPoly right_;
};

float SdBadgeRing(V2 p) { return SdRing(p, kCentre, 0.425f, 0.05f); }

void DrawLaserItem(ShapeCanvas& c, bool horizontal, bool vertical) {
  const DoubleArrow arrow(0.27f, 0.045f, 0.14f, 0.12f);
  c.Fill(SdBadgeRing, kWhite);
  if (horizontal) c.Fill(arrow, kWhite);
  // Swapping x and y of the sampled point turns the horizontal arrow into a vertical one.
  if (vertical) c.Fill([&](V2 p) { return arrow(Transpose(p)); }, kWhite);
}

void DrawSpinner(ShapeCanvas& c) {
  const auto blades = [](V2 p) {
    // Starts far outside, so the first blade replaces it. The angles are 180 degrees apart, which
    // puts the blades opposite each other.
    float d = 1e9f;
    for (float a : {300.f, 120.f}) {
      const V2 u = Dir(a);
      d = std::min(d, SdTaper(p, kCentre + u * 0.08f, kCentre + u * 0.32f, 0.09f, 0.15f));
    }
    return d;
  };
  c.Fill([&](V2 p) { return std::min(blades(p), SdCircle(p, kCentre, 0.16f)); }, kWhite);
  c.Paint([](V2 p) { return SdCircle(p, kCentre, 0.095f); }, Grey(0.78f));
  // The hole is cut last; painting the hub afterwards would cover it.
  c.Erase([](V2 p) { return SdCircle(p, kCentre, 0.04f); });
}

// Opacity at distance dy from the beam's middle line: a solid core 0.06 to each side, and a glow
// that fades from 0.8 to nothing at 0.5. At 0.25 the glow is 0.8 * 0.5^2.5, about 0.14. Capping t
// at 1 keeps the base of the power from going negative.
float BeamAlpha(const ShapeCanvas& c, float dy) {
  dy = std::fabs(dy);
  const float core = c.Cover(dy - 0.06f);
  const float t = std::min(dy / 0.5f, 1.f);
  const float glow = 0.8f * std::pow(1 - t, 2.5f);
  return std::max(core, glow);
}

// An id without a case draws nothing.
void Draw(ShapeCanvas& c, engine::Shape s) {
  const float m = c.Px();  // the transparent margin of canvas-filling shapes
  switch (s.id()) {
    case PieceArt::Square.id():
      Block(c, [m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m}, kBlockCorner); });
      return;
    case PieceArt::TriangleBottomLeft.id():
      return DrawTriangle(c, {0, 1});
    case PieceArt::TriangleBottomRight.id():
      return DrawTriangle(c, {1, 1});
    case PieceArt::TriangleTopLeft.id():
      return DrawTriangle(c, {0, 0});
    case PieceArt::TriangleTopRight.id():
      return DrawTriangle(c, {1, 0});
    case PieceArt::Ball.id():
      return ShadedDisc(c, kCentre, 0.5f - m);
    case PieceArt::ExtraBall.id():
      c.Fill(SdBadgeRing, kWhite);
      c.Fill(
          [](V2 p) {
            return std::min(SdSegment(p, {0.5f, 0.32f}, {0.5f, 0.68f}, 0.055f),
                            SdSegment(p, {0.32f, 0.5f}, {0.68f, 0.5f}, 0.055f));
          },
          kWhite);
      return;
    case PieceArt::LaserItemHorizontal.id():
      return DrawLaserItem(c, true, false);
    case PieceArt::LaserItemVertical.id():
      return DrawLaserItem(c, false, true);
    case PieceArt::LaserItemCross.id():
      return DrawLaserItem(c, true, true);
    case PieceArt::Spinner.id():
      return DrawSpinner(c);
    case PieceArt::ArrowsHorizontal.id():
    case PieceArt::ArrowsVertical.id():
    case PieceArt::ArrowsCross.id(): {
      const DoubleArrow arrow(0.4f, 0.06f, 0.19f, 0.17f);
      // The cross passes both tests and gets both arrows; the other two each fail one.
      if (s != PieceArt::ArrowsVertical) c.Fill(arrow, kWhite);
      if (s != PieceArt::ArrowsHorizontal) c.Fill([&](V2 p) { return arrow(Transpose(p)); }, kWhite);
      return;
    }
    case PieceArt::Burst.id(): {
      const std::vector<V2> pts = StarPoints(kCentre, 10, 0.44f, 0.3f, 270);
      // Taking 0.02 off the distance grows the star by that much and rounds its points.
      c.Fill([&](V2 p) { return SdPolygon(p, pts) - 0.02f; }, kWhite);
      return;
    }
    case PieceArt::Bomb.id(): {
      // The fuse and neck are drawn first, so the body covers the neck's lower end: the neck
      // reaches 0.32 before it is turned, while the disc begins at 0.58 - 0.3 = 0.28. The spark
      // comes last, over the fuse.
      const V2 body{0.45f, 0.58f};
      const std::vector<V2> spark = StarPoints({0.83f, 0.17f}, 8, 0.11f, 0.05f, 270);
      c.Fill([](V2 p) { return SdArc(p, {0.83f, 0.35f}, 0.12f, 0.028f, 185, 262); }, Grey(0.72f));
      c.Fill(
          [&](V2 p) {
            return SdRect(Turn(p, body, -45), {0.395f, 0.215f}, {0.505f, 0.32f}, 0.02f);
          },
          Grey(0.72f));
      ShadedDisc(c, body, 0.3f);
      c.Fill([&](V2 p) { return SdPolygon(p, spark) - 0.01f; }, kWhite);
      return;
    }
    case PieceArt::Laser.id():
      // Glow is given an opacity here, not a distance as Fill is.
      c.Glow([&](V2 p) { return BeamAlpha(c, p.y - 0.5f); }, kWhite);
      return;
    case PieceArt::Cross.id():
      c.Glow(
          [&](V2 p) {
            // A round highlight where the beams meet, 0.9 in the middle and gone at radius 0.32.
            // Without the max, squaring a negative number would make it brighten again farther
            // out.
            const float centre = 0.9f * std::pow(std::max(0.f, 1 - Len(p - kCentre) / 0.32f), 2.f);
            return std::max({BeamAlpha(c, p.y - 0.5f), BeamAlpha(c, p.x - 0.5f), centre});
          },
          kWhite);
      return;
    case PieceArt::Shard.id(): {
      // Both points are corners of the outline as well as ends of the dividing line, so the two
      // shades meet along a crease running from edge to edge.
      const V2 a{0.6f, 0.1f}, b{0.42f, 0.86f};
      const RoundPoly shard({{0.16f, 0.3f}, a, {0.9f, 0.44f}, {0.68f, 0.88f}, b, {0.1f, 0.66f}}, 0.025f);
      c.FillWith(shard, [&](V2 p) { return Mix(Grey(0.84f), kWhite, HalfPlane(c, p, a, b, {0, 0})); });
      return;
    }
    case PieceArt::Stripes.id():
      // Two stripes per tile along x + y, so the tile repeats seamlessly in both directions.
      c.Fill(
          [](V2 p) {
            // Crossing the tile in x or y adds exactly 2 to k, so f is the same on opposite edges.
            // The first half of each period is stripe: f = 0.25 gives -0.25, its middle, and f =
            // 0.75 gives 0.25, the middle of the gap.
            const float k = (p.x + p.y) * 2, f = k - std::floor(k);
            const float d = f < 0.5f ? -std::min(f, 0.5f - f) : std::min(f - 0.5f, 1 - f);
            // k changes by 2 * sqrt(2) per unit of length across the stripes; dividing by that
            // turns d into a true distance, so edges are smoothed as on other shapes. A stripe's
            // middle comes out about 0.088 from its edge.
            return d * 0.5f / std::sqrt(2.f);
          },
          kWhite);
      return;
  }
}

struct Entry {
  engine::Shape shape;
  const char* name;
};
// The array's size follows from the entries, so adding a line is enough for the registration loop
// to reach it.
constexpr std::array kPieces{
    Entry{PieceArt::Square, "square"},
    Entry{PieceArt::TriangleBottomLeft, "triangle_bl"},
    Entry{PieceArt::TriangleBottomRight, "triangle_br"},
    Entry{PieceArt::TriangleTopLeft, "triangle_tl"},
    Entry{PieceArt::TriangleTopRight, "triangle_tr"},
    Entry{PieceArt::Ball, "ball"},
    Entry{PieceArt::ExtraBall, "extra_ball"},
    Entry{PieceArt::LaserItemHorizontal, "laser_item_h"},
    Entry{PieceArt::LaserItemVertical, "laser_item_v"},
    Entry{PieceArt::LaserItemCross, "laser_item_cross"},
    Entry{PieceArt::Spinner, "spinner"},
    Entry{PieceArt::ArrowsHorizontal, "arrows_h"},
    Entry{PieceArt::ArrowsVertical, "arrows_v"},
    Entry{PieceArt::ArrowsCross, "arrows_cross"},
    Entry{PieceArt::Burst, "burst"},
    Entry{PieceArt::Bomb, "bomb"},
    Entry{PieceArt::Laser, "laser"},
    Entry{PieceArt::Cross, "cross"},
    Entry{PieceArt::Shard, "shard"},
    Entry{PieceArt::Stripes, "stripes"},
};

// Runs during static initialization, so the shapes are registered without a call from elsewhere;
// the constant exists to trigger it.
[[maybe_unused]] const bool kRegistered = [] {
  for (const Entry& e : kPieces) engine::RegisterShape(e.shape, {e.name, Draw});
  return true;
}();

}  // namespace
