// Untextured triangles filled straight into memory: every pixel of a shape cut into triangles
// blended exactly once, colours carried across, nothing written outside the clip or for bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/TriangleFill.h"

namespace {
using namespace engine;

constexpr int kSide = 64;
constexpr uint32_t kBlack = 0xff000000u;

struct Canvas {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kSide * kSide, kBlack);
  PixelTarget Target(PixelRect clip = {0, 0, kSide, kSide}) { return {pixels.data(), kSide * 4, clip}; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * kSide + x]; }
  int Red(int x, int y) const { return static_cast<int>(At(x, y) >> 16 & 255); }
};

Vertex V(float x, float y, Color32 c = {255, 255, 255, 128}) { return {x, y, c, 0, 0}; }

// A fan of triangles around a centre: a convex polygon cut along its every spoke.
void Fan(Canvas& c, float cx, float cy, float r, int sides, float turn) {
  std::vector<Vertex> v{V(cx, cy)};
  std::vector<int> idx;
  for (int i = 0; i < sides; ++i) {
    const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    v.push_back(V(cx + r * std::cos(a), cy + r * std::sin(a)));
    for (int k : {0, 1 + i, 1 + (i + 1) % sides}) idx.push_back(k);
  }
  TriangleFill::Fill(c.Target(), v, idx);
}

TEST(TriangleFillTest, ShapesCutIntoTrianglesAreBlendedOnceOnEveryPixel) {
  struct Case {
    const char* name;
    float cx, cy, r, turn;
    int sides;
  };
  const Case cases[] = {
      {"a square cut on its diagonals", 32, 32, 20, 0.785398f, 4},
      {"a turned square off the pixel grid", 31.3f, 30.7f, 22, 0.3f, 4},
      {"a hexagon", 32.5f, 32.5f, 25, 0.1f, 6},
      {"a thin sliver fan", 20.2f, 40.6f, 18, 1.2f, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c;
    Fan(c, k.cx, k.cy, k.r, k.sides, k.turn);
    int once = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // White at half alpha over black, once: 128. Twice would give 191.
        const int red = c.Red(x, y);
        ASSERT_TRUE(red == 0 || red == 128) << "pixel " << x << "," << y << " has " << red;
        once += red == 128;
      }
    // As many pixels as the polygon's area, give or take its rim.
    const float area = 0.5f * k.sides * k.r * k.r * std::sin(6.2831853f / k.sides);
    const float rim = 2 * k.sides * k.r * std::sin(3.14159265f / k.sides);
    EXPECT_NEAR(once, area, rim);
  }
}

TEST(TriangleFillTest, CarriesEachCornersColourAcross) {
  Canvas c;
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  const std::vector<Vertex> v{V(0, 0, red), V(64, 0, blue), V(64, 64, blue), V(0, 64, red)};
  TriangleFill::Fill(c.Target(), v, std::vector<int>{0, 1, 2, 0, 2, 3});
  for (int x = 0; x < kSide; ++x) {
    const uint32_t p = c.At(x, 20);
    const float t = (x + 0.5f) / kSide;
    EXPECT_NEAR(static_cast<int>(p >> 16 & 255), 255 * (1 - t), 1.5) << x;
    EXPECT_NEAR(static_cast<int>(p & 255), 255 * t, 1.5) << x;
    EXPECT_EQ(p >> 24, 255u);
  }
}

TEST(TriangleFillTest, TouchesNothingOutsideTheClipOrForBadInput) {
  Canvas c;
  const std::vector<Vertex> quad{V(0, 0), V(64, 0), V(64, 64), V(0, 64)};
  const std::vector<int> idx{0, 1, 2, 0, 2, 3};
  TriangleFill::Fill(c.Target({10, 20, 30, 5}), quad, idx);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool inside = x >= 10 && x < 40 && y >= 20 && y < 25;
      ASSERT_EQ(c.Red(x, y), inside ? 128 : 0) << x << "," << y;
    }

  Canvas bad;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TriangleFill::Fill(bad.Target(), quad, std::vector<int>{0, 1, 7, -1, 2, 3});  // indices past the corners
  TriangleFill::Fill(bad.Target(), std::vector<Vertex>{V(nan, 0), V(64, 0), V(0, 64)},
                     std::vector<int>{0, 1, 2});
  TriangleFill::Fill(bad.Target(), std::vector<Vertex>{V(-1e30f, 0), V(1e30f, 1), V(0, 64)},
                     std::vector<int>{0, 1, 2});
  TriangleFill::Fill(bad.Target({0, 0, 0, 0}), quad, idx);
  for (uint32_t p : bad.pixels) ASSERT_EQ(p, kBlack);

  // A sliver far wider than the target and thinner than a pixel touches its one row only.
  Canvas flat;
  TriangleFill::Fill(flat.Target(), std::vector<Vertex>{V(-900000, 30.1f), V(900000, 30.12f), V(0, 30.9f)},
                     std::vector<int>{0, 1, 2});
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) ASSERT_TRUE(y == 30 || flat.At(x, y) == kBlack) << x << "," << y;
}

}  // namespace
