/*
 * Draws shapes at chosen pixel sizes through DrawShape and checks the resulting RGBA bytes for
 * size, coverage, symmetry, shading, colour and tiling. Small helpers turn an image into an alpha
 * value, a brightness, a count of soft pixels or a total coverage, and the tests compare those
 * with limits worked out from the geometry. Tests that walk AllShapes() hold each registered shape
 * to the same rules, so a newly registered shape has to meet them too. The shape registry and the
 * log are shared by the whole process: a shape registered by one test is seen by those that run
 * after it, and the log is cleared before a message is looked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "common/GameShapes.h"
#include "pieces/PieceArt.h"
#include "platform/core/Log.h"
#include "platform/render/ShapeArt.h"
#include "platform/render/ShapeCanvas.h"

namespace engine {
namespace {

int A(const Image& im, int x, int y) { return im.Pixel(x, y)[3]; }
// Alpha at a point given in fractions of the side.
int AlphaAt(const Image& im, float u, float v) {
  // The clamp lets a fraction of 1 name the last pixel: at width 128, 1.0 gives 128 and is brought
  // back to 127, while 0.97 gives 124.
  return A(im, std::clamp(static_cast<int>(u * im.width), 0, im.width - 1),
           std::clamp(static_cast<int>(v * im.height), 0, im.height - 1));
}
// Plain mean of the three colour channels. Alpha is ignored, so callers first make sure the point
// is opaque, and nothing is clamped here, so u and v must stay below 1.
float Luma(const Image& im, float u, float v) {
  const uint8_t* p = im.Pixel(static_cast<int>(u * im.width), static_cast<int>(v * im.height));
  return (p[0] + p[1] + p[2]) / 3.f;
}
// Counts pixels that are neither empty nor full. Alpha is every fourth byte, starting at byte 3.
int CountPartial(const Image& im) {
  int n = 0;
  for (size_t i = 3; i < im.rgba.size(); i += 4) n += im.rgba[i] > 0 && im.rgba[i] < 255;
  return n;
}
// Area of the shape in pixels: a full pixel adds 1 and one with alpha 51 adds 0.2, so soft edges
// count by their share.
double Coverage(const Image& im) {
  double sum = 0;
  for (size_t i = 3; i < im.rgba.size(); i += 4) sum += im.rgba[i] / 255.0;
  return sum;
}

TEST(ShapeArt, EveryShapeDrawsASquareImageOfTheAskedSize) {
  for (Shape s : AllShapes())
    for (int n : {1, 2, 17, 64, 130}) {
      SCOPED_TRACE(std::string(ShapeName(s)) + " at " + std::to_string(n));
      const Image im = DrawShape(s, n);
      ASSERT_EQ(im.width, n);
      ASSERT_EQ(im.height, n);
      ASSERT_EQ(im.rgba.size(), static_cast<size_t>(n) * n * 4);
      // Tiny images are checked for size only, as a thin shape may leave almost nothing there. At
      // 17 pixels the floor is 289 * 0.02, about 5.8 pixels of coverage.
      if (n >= 17) {
        EXPECT_GT(Coverage(im), n * n * 0.02) << "blank or nearly blank";
      }
    }
}

TEST(ShapeArt, BadRequestsGiveAnEmptyImageAndALogLine) {
  Log::SetEcho(false);
  // Zero, a negative size and the first size above the limit. The log is cleared for each one, so
  // the line found must come from that request.
  for (int n : {0, -3, kMaxShapePixels + 1}) {
    Log::Clear();
    const Image im = DrawShape(PieceArt::Square, n);
    EXPECT_TRUE(im.Empty()) << n;
    EXPECT_TRUE(im.rgba.empty()) << n;
    EXPECT_TRUE(Log::Contains("ShapeArt")) << n;
  }
  Log::Clear();
  // The size is a valid one here, so the id alone is what gets refused.
  EXPECT_TRUE(DrawShape(Shape(9999), 32).Empty());
  EXPECT_TRUE(Log::Contains("unknown shape"));
  EXPECT_STREQ(ShapeName(Shape(9999)), "unknown");
}

TEST(ShapeArt, NamesAreLowerCaseUniqueAndRoundTrip) {
  std::set<std::string> seen;
  std::optional<Shape> last;
  for (Shape s : AllShapes()) {
    if (last) {
      // Strictly less, so an id listed twice fails as well as one out of order.
      EXPECT_LT(*last, s) << "AllShapes must follow the ids";
    }
    last = s;
    const std::string name = ShapeName(s);
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char ch) {
      return (ch >= 'a' && ch <= 'z') || ch == '_';
    })) << name;
    EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
    EXPECT_EQ(ShapeFromName(name), s) << name;
  }
  // The engine's own few first, then the game's.
  EXPECT_EQ(AllShapes().front(), Shape::Panel);
  for (Shape game : {GameShapes::Glow, GameShapes::IconMoreGames, PieceArt::Stripes})
    EXPECT_NE(std::find(AllShapes().begin(), AllShapes().end(), game), AllShapes().end()) << ShapeName(game);
  // Scene set-up refers to these by name.
  EXPECT_STREQ(ShapeName(PieceArt::Square), "square");
  EXPECT_STREQ(ShapeName(PieceArt::TriangleBottomLeft), "triangle_bl");
  EXPECT_STREQ(ShapeName(PieceArt::TriangleTopRight), "triangle_tr");
  EXPECT_STREQ(ShapeName(GameShapes::IconPause), "icon_pause");
  EXPECT_EQ(ShapeFromName("no_such_shape"), std::nullopt);
  // An empty name finds nothing, and the capital in the next lookup shows that matching is
  // case-sensitive.
  EXPECT_EQ(ShapeFromName(""), std::nullopt);
  EXPECT_EQ(ShapeFromName("Square"), std::nullopt);
}

// The game's shapes join the engine's by registration; a second claim on an id or a name, or
// a claim on one of the engine's ids, would draw the wrong picture and is refused.
TEST(ShapeArt, RegistrationRefusesTakenIdsAndNames) {
  Log::SetEcho(false);
  // A red panel, as a colour shape: it stays registered for the tests that draw every shape.
  const auto draw = [](ShapeCanvas& c, Shape) {
    const float m = c.Px();
    c.Fill([m](sdf::V2 p) { return sdf::SdRect(p, {m, m}, {1 - m, 1 - m}, 0.2f); }, Rgba{1, 0, 0, 1});
  };
  const size_t before = AllShapes().size();
  struct Case {
    Shape shape;
    const char* name;
  };
  // Each case has one thing wrong: a taken game id, a taken game name, an id in the engine's
  // range, and an engine name on a free id. The other half of each claim is unused, so a refusal
  // can be put down to that one clash.
  for (const Case& c :
       {Case{PieceArt::Square, "square_again"}, Case{Shape(Shape::kFirstGameId + 900), "square"},
        Case{Shape(3), "engine_id"}, Case{Shape(Shape::kFirstGameId + 901), "panel"}}) {
    Log::Clear();
    RegisterShape(c.shape, {c.name, draw});
    EXPECT_TRUE(Log::Contains("cannot register")) << c.name;
  }
  // A refused claim must leave no trace: the list keeps its length and the first owner keeps its
  // name.
  EXPECT_EQ(AllShapes().size(), before);
  EXPECT_STREQ(ShapeName(PieceArt::Square), "square");

  // Differs from the ids 900 and 901 refused above, so a leftover from those could not pass for
  // this registration.
  const Shape fresh(Shape::kFirstGameId + 902);
  // The border of 0.25 and the false tint flag send this shape through the nine-slice checks and
  // the colour branch of the tint test when they run later. Its red passes there with a channel
  // spread of 255 against the required 60.
  RegisterShape(fresh, {"test_fresh", draw, 0.25f, false});
  EXPECT_EQ(ShapeFromName("test_fresh"), fresh);
  EXPECT_EQ(NineSliceBorder(fresh), 0.25f);
  EXPECT_FALSE(IsTintable(fresh));
  EXPECT_EQ(DrawShape(fresh, 8).width, 8);
}

TEST(ShapeArt, EveryShapeHasSoftEdges) {
  // A shape cut out with hard edges would hold only alpha 0 and 255 and count zero here.
  for (Shape s : AllShapes()) EXPECT_GT(CountPartial(DrawShape(s, 97)), 40) << ShapeName(s);
}

// A shape drawn at twice the size and boxed down must match the shape drawn small: catches
// geometry measured in pixels instead of the canvas. Shapes that fill the canvas keep a
// one-pixel margin at every size, so their edges may move by up to a pixel.
TEST(ShapeArt, EveryShapeKeepsItsLookAtAnySize) {
  constexpr int kSmall = 48;
  for (Shape s : AllShapes()) {
    SCOPED_TRACE(ShapeName(s));
    const Image small = DrawShape(s, kSmall), big = DrawShape(s, kSmall * 2);
    double diff = 0;
    int worst = 0;
    bool fillsCanvas = false;
    for (int y = 0; y < kSmall; ++y)
      for (int x = 0; x < kSmall; ++x) {
        // Averages the 2 x 2 block of the big image that covers one small pixel. Alphas 255, 255,
        // 0, 0 sum to 510 and give 127.
        const int sum = A(big, 2 * x, 2 * y) + A(big, 2 * x + 1, 2 * y) + A(big, 2 * x, 2 * y + 1) +
                        A(big, 2 * x + 1, 2 * y + 1);
        const int d = std::abs(sum / 4 - A(small, x, y));
        diff += d;
        worst = std::max(worst, d);
        // The rim is the outer two pixels on each side, 0, 1, 46 and 47 here. One pixel more than
        // half opaque there marks the shape as filling the canvas.
        const bool rim = std::min({x, y, kSmall - 1 - x, kSmall - 1 - y}) < 2;
        fillsCanvas = fillsCanvas || (rim && A(small, x, y) > 128);
      }
    EXPECT_LE(worst, 200) << "a pixel flipped between sizes";
    // The limit is a mean difference per pixel. A one-pixel margin at 96 is only half a pixel at
    // 48, so an outer ring of 188 pixels may be off by about 127 each, which averages to roughly
    // 10 over 2304 pixels: within 25, but far above 1.5.
    EXPECT_LT(diff / (kSmall * kSmall), fillsCanvas ? 25.0 : 1.5);
  }
}

TEST(ShapeArt, TintableShapesAreGreyAndColourShapesAreNot) {
  for (Shape s : AllShapes()) {
    const Image im = DrawShape(s, 64);
    int grey = 0, coloured = 0, visible = 0;
    for (size_t i = 0; i < im.rgba.size(); i += 4) {
      const uint8_t* p = &im.rgba[i];
      // Counted before the alpha test on purpose: a tintable shape must be grey in its transparent
      // pixels too, since scaling can blend their colour into the edge.
      grey += p[0] == p[1] && p[1] == p[2];
      // Colour is judged only where the shape is at least half opaque, so the background does not
      // dilute the share.
      if (p[3] < 128) continue;
      ++visible;
      coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
    }
    if (IsTintable(s)) {
      EXPECT_EQ(grey, 64 * 64) << ShapeName(s) << " must be grey so tinting works";
    } else {
      EXPECT_GT(coloured, visible * 0.6) << ShapeName(s);
    }
  }
  EXPECT_FALSE(IsTintable(GameShapes::Star));
  EXPECT_FALSE(IsTintable(GameShapes::Diamond));
  EXPECT_TRUE(IsTintable(GameShapes::StarOff));
  EXPECT_TRUE(IsTintable(GameShapes::Lock));
}

TEST(ShapeArt, StarIsGoldAndDiamondIsBlue) {
  // Mean colour weighted by alpha, so transparent pixels add nothing whatever colour they carry.
  // The image must not be blank, or the division is by zero.
  const auto mean = [](const Image& im) {
    double c[3] = {0, 0, 0}, w = 0;
    for (size_t i = 0; i < im.rgba.size(); i += 4) {
      for (int k = 0; k < 3; ++k) c[k] += im.rgba[i + k] * im.rgba[i + 3];
      w += im.rgba[i + 3];
    }
    return std::array<double, 3>{c[0] / w, c[1] / w, c[2] / w};
  };
  const auto star = mean(DrawShape(GameShapes::Star, 64));
  EXPECT_GT(star[0], 200);
  EXPECT_GT(star[0], star[2] + 100);
  const auto gem = mean(DrawShape(GameShapes::Diamond, 64));
  EXPECT_GT(gem[2], gem[0] + 80);
}

// Straight alpha: the colour of an edge pixel is the shape's colour, not darkened by its
// coverage, and transparent pixels carry their neighbours' colour so scaling adds no fringe.
TEST(ShapeArt, EdgesKeepTheShapeColour) {
  const Image disc = DrawShape(Shape::Circle, 64);
  // Covers all pixels, including those with alpha 0, which must be white as well.
  for (size_t i = 0; i < disc.rgba.size(); i += 4) {
    ASSERT_EQ(disc.rgba[i], 255) << "pixel " << i / 4 << " alpha " << int(disc.rgba[i + 3]);
    ASSERT_EQ(disc.rgba[i + 1], 255);
    ASSERT_EQ(disc.rgba[i + 2], 255);
  }
  const Image gem = DrawShape(GameShapes::Diamond, 64);
  int fringe = 0;
  for (int y = 1; y < 63; ++y)
    for (int x = 1; x < 63; ++x) {
      // Keeps only fully transparent pixels with at least one visible neighbour above, below, left
      // or right. The loops run from 1 to 62 so that those neighbours stay inside the image.
      if (A(gem, x, y) != 0 ||
          std::max({A(gem, x - 1, y), A(gem, x + 1, y), A(gem, x, y - 1), A(gem, x, y + 1)}) == 0)
        continue;
      ++fringe;
      const uint8_t* p = gem.Pixel(x, y);
      EXPECT_GT(p[2], 150) << x << "," << y << " should carry the gem's blue";
      EXPECT_LT(p[0], p[2]) << x << "," << y;
    }
  // Without this the test would pass even if no fringe pixel had been found.
  EXPECT_GT(fringe, 50);
}

TEST(ShapeArt, SquareFillsTheCellWithSoftCorners) {
  const Image im = DrawShape(PieceArt::Square, 128);
  EXPECT_EQ(A(im, 64, 64), 255);
  // Full up to a one-pixel transparent margin on every side.
  for (auto [x, y] : {std::pair{64, 1}, {1, 64}, {126, 64}, {64, 126}})
    EXPECT_EQ(A(im, x, y), 255) << x << "," << y;
  for (auto [x, y] : {std::pair{64, 0}, {0, 64}, {127, 64}, {64, 127}})
    EXPECT_EQ(A(im, x, y), 0) << x << "," << y;
  // Corners are rounded by about an eighth of the side.
  for (auto [x, y] : {std::pair{0, 0}, {3, 3}, {124, 3}, {3, 124}, {124, 124}})
    EXPECT_EQ(A(im, x, y), 0) << x << "," << y;
  // With a radius of 16 behind the one-pixel margin, the corner's centre is at 17. Pixel 7 lies
  // about 13.4 from it, inside the curve, while pixel 3 above lies about 19.1 away, outside it.
  for (auto [x, y] : {std::pair{7, 7}, {120, 7}, {7, 120}, {120, 120}})
    EXPECT_EQ(A(im, x, y), 255) << x << "," << y;
}

TEST(ShapeArt, BlocksAreLitFromAbove) {
  struct Case {
    Shape shape;
    float x, top;  // a column through the block, and a point on its upper lip there
  };
  for (const Case& c : {Case{PieceArt::Square, 0.5f, 0.025f}, Case{PieceArt::TriangleBottomLeft, 0.3f, 0.33f},
                        Case{PieceArt::TriangleTopRight, 0.8f, 0.025f}}) {
    SCOPED_TRACE(ShapeName(c.shape));
    const Image im = DrawShape(c.shape, 128);
    // In the top-right triangle the column at 0.8 ends on the diagonal at a height of 0.8, so the
    // lower lip is read just above that, at 0.775. The other two blocks reach the bottom of the
    // cell.
    const float bottom = c.shape == PieceArt::TriangleTopRight ? 0.8f - 0.025f : 0.97f;
    const float body = c.shape == PieceArt::TriangleTopRight ? 0.4f : 0.75f;
    // Luma ignores alpha, so the three points must be opaque before their brightness means
    // anything.
    for (float v : {c.top, body, bottom}) ASSERT_EQ(AlphaAt(im, c.x, v), 255) << v;
    EXPECT_GT(Luma(im, c.x, c.top), Luma(im, c.x, body)) << "top lip should be lighter";
    EXPECT_LT(Luma(im, c.x, bottom), Luma(im, c.x, body)) << "bottom lip should be darker";
    EXPECT_GT(Luma(im, c.x, body), 200) << "the body stays close to white so a tint shows its true colour";
  }
}

struct TriangleCase {
  Shape shape;
  int cornerX, cornerY;  // the corner that holds the right angle, 0 or 1
};

// googletest finds this overload by argument type and prints the shape's name in failures instead
// of raw bytes.
void PrintTo(const TriangleCase& c, std::ostream* os) { *os << ShapeName(c.shape); }

class TriangleTest : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(TriangleTest, HoldsItsRightAngleCornerAndHalfTheCell) {
  const auto [shape, cx, cy] = GetParam();
  const Image im = DrawShape(shape, 128);
  // Measures a distance from the right-angle corner whichever side it is on: 0.05 stays 0.05 for
  // corner 0 and becomes 0.95 for corner 1. One set of points then serves all four triangles.
  const auto near = [](int c, float d) { return c ? 1 - d : d; };
  EXPECT_EQ(AlphaAt(im, near(cx, 0.05f), near(cy, 0.05f)), 255) << "right-angle corner";
  // Measured from the corner, the hypotenuse is where the two distances add up to 1: 0.3 + 0.3
  // falls inside and 0.7 + 0.7 beyond.
  EXPECT_EQ(AlphaAt(im, near(cx, 0.3f), near(cy, 0.3f)), 255) << "inside, near the hypotenuse";
  EXPECT_EQ(AlphaAt(im, near(cx, 0.7f), near(cy, 0.7f)), 0) << "beyond the hypotenuse";
  EXPECT_EQ(AlphaAt(im, near(cx, 0.97f), near(cy, 0.97f)), 0) << "opposite corner";
  // Both legs run the full length of the cell's sides.
  EXPECT_EQ(AlphaAt(im, 0.5f, near(cy, 0.02f)), 255);
  EXPECT_EQ(AlphaAt(im, near(cx, 0.02f), 0.5f), 255);
  const double share = Coverage(im) / (128.0 * 128.0);
  // Exactly half the cell would be 0.5; the margin and soft corners may take some of that away,
  // but never add to it.
  EXPECT_GT(share, 0.42);
  EXPECT_LT(share, 0.5);
}

// The generated test names come from ShapeName, whose lower-case letters and underscores
// googletest accepts.
INSTANTIATE_TEST_SUITE_P(ShapeArt, TriangleTest,
                         ::testing::Values(TriangleCase{PieceArt::TriangleBottomLeft, 0, 1},
                                           TriangleCase{PieceArt::TriangleBottomRight, 1, 1},
                                           TriangleCase{PieceArt::TriangleTopLeft, 0, 0},
                                           TriangleCase{PieceArt::TriangleTopRight, 1, 0}),
                         [](const auto& tested) { return std::string(ShapeName(tested.param.shape)); });

TEST(ShapeArt, BallIsRoundAndItsEdgeIsOnePixelSoft) {
  // An odd and an even size put the centre on a pixel and between two pixels.
  for (int n : {101, 128}) {
    SCOPED_TRACE(n);
    const Image im = DrawShape(PieceArt::Ball, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Compares each pixel with its place after a quarter turn, then with its mirror image. One
        // level of rounding is allowed.
        ASSERT_LE(std::abs(A(im, x, y) - A(im, n - 1 - y, x)), 1) << x << "," << y;
        ASSERT_LE(std::abs(A(im, x, y) - A(im, n - 1 - x, y)), 1) << x << "," << y;
      }
    const double r = n / 2.0 - 1;  // one-pixel margin
    // At 128 the radius is 63 and the area about 12469 pixels, so the tolerance is about 62
    // pixels.
    EXPECT_NEAR(Coverage(im), std::numbers::pi * r * r, std::numbers::pi * r * r * 0.005);
    const double rim = 2 * std::numbers::pi * r;
    // The circumference at 128 is about 396 pixels, so between 317 and 990 soft pixels are
    // accepted: fewer means a hard edge, more a blurred one.
    EXPECT_GT(CountPartial(im), rim * 0.8);
    EXPECT_LT(CountPartial(im), rim * 2.5);
  }
}

TEST(ShapeArt, NineSlicesAreUniformBetweenTheirBorders) {
  for (Shape s : {Shape::Panel, GameShapes::Button, GameShapes::Frame, Shape::Pill})
    EXPECT_GT(NineSliceBorder(s), 0) << ShapeName(s);
  EXPECT_EQ(NineSliceBorder(GameShapes::Star), 0);
  for (Shape s : AllShapes()) {
    const float border = NineSliceBorder(s);
    if (border <= 0) continue;
    ASSERT_LT(border, 0.5f) << ShapeName(s) << " needs a middle to stretch";
    for (int n : {20, 128}) {
      SCOPED_TRACE(std::string(ShapeName(s)) + " at " + std::to_string(n));
      const Image im = DrawShape(s, n);
      const int lo = static_cast<int>(std::ceil(border * n)), hi = n - lo;
      // Stricter than the check against 0.5 at small sizes: a border of 0.46 at 20 pixels gives lo
      // 10 and hi 10, leaving no middle. A border of 0.25 gives 5 and 15.
      ASSERT_LT(lo, hi);
      for (int i = lo; i < hi; ++i)
        for (int k = 0; k < n; ++k)
          for (int ch = 0; ch < 4; ++ch) {
            // Each row in the middle band must match the centre row, and each column the centre
            // column, so stretching that band repeats the same pixels.
            ASSERT_NEAR(im.Pixel(k, i)[ch], im.Pixel(k, n / 2)[ch], 1) << "row " << i << " column " << k;
            ASSERT_NEAR(im.Pixel(i, k)[ch], im.Pixel(n / 2, k)[ch], 1) << "column " << i << " row " << k;
          }
      EXPECT_EQ(A(im, 0, 0), 0) << "rounded corner";
    }
  }
}

TEST(ShapeArt, StripesTileSeamlessly) {
  for (int n : {50, 64}) {
    SCOPED_TRACE(n);
    const Image im = DrawShape(PieceArt::Stripes, n);
    // The stripes run diagonally, so the pixel past the right edge is the one a row down.
    for (int k = 0; k + 1 < n; ++k) {
      // A stripe keeps x + y constant, and these two pixels have sums k and n + k. They match only
      // if the pattern repeats after n, which is what lets copies join.
      EXPECT_NEAR(A(im, 0, k), A(im, n - 1, k + 1), 1) << k;
      EXPECT_NEAR(A(im, k, 0), A(im, k + 1, n - 1), 1) << k;
    }
    EXPECT_NEAR(Coverage(im) / (n * n), 0.5, 0.02);
  }
}

TEST(ShapeArt, BeamsAreUniformAlongTheirLengthAndFadeAcross) {
  constexpr int n = 64;
  const Image laser = DrawShape(PieceArt::Laser, n);
  for (int y = 0; y < n; ++y)
    for (int x = 1; x < n; ++x) ASSERT_EQ(A(laser, x, y), A(laser, 0, y)) << x << "," << y;
  EXPECT_EQ(A(laser, 0, n / 2), 255);
  EXPECT_EQ(A(laser, 0, 0), 0);
  EXPECT_EQ(A(laser, 0, n - 1), 0);
  // Walks from the middle to the bottom edge; alpha may stay level but must not rise again.
  for (int y = n / 2; y + 1 < n; ++y) EXPECT_GE(A(laser, 0, y), A(laser, 0, y + 1)) << y;

  const Image cross = DrawShape(PieceArt::Cross, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) ASSERT_EQ(A(cross, x, y), A(cross, y, x));
  EXPECT_EQ(A(cross, 3, n / 2), 255);
  EXPECT_EQ(A(cross, 0, 0), 0);
}

TEST(ShapeArt, GlowFadesFromTheCentreToNothing) {
  constexpr int n = 64;
  const Image im = DrawShape(GameShapes::Glow, n);
  // At an even size the true centre falls between pixels 31 and 32, so this pixel is slightly off
  // the peak and need not be fully opaque.
  EXPECT_GE(A(im, n / 2, n / 2), 250);
  for (int x = n / 2; x + 1 < n; ++x) EXPECT_GE(A(im, x, n / 2), A(im, x + 1, n / 2)) << x;
  EXPECT_EQ(A(im, n - 1, n / 2), 0);
  EXPECT_EQ(A(im, 0, 0), 0);
}

}  // namespace
}  // namespace engine
