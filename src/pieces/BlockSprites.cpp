/*
 * Makes the block pictures and their hit flashes in code and keeps them in static maps, so each
 * combination is built once and then shared. Coloured takes a plain shape from Plain and has Baked
 * tint it; Flash draws the shape again and turns it into a white glow that depends on the distance
 * to the edge. The pixel work sits in paint functions handed to the textures, which capture what
 * they need by value because they can run after the call has returned.
 */
#include "pieces/BlockSprites.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/Palette.h"
#include "platform/core/Vector.h"
#include "platform/render/ShapeArt.h"
#include "platform/render/Texture.h"

using engine::Shape;
using engine::SpritePtr;

namespace {
constexpr int kPixels = BlockSprites::kPixels;
constexpr float kTouchFlashOpacity = 0.9f;  // at the rim
constexpr float kTouchFlashInside = 0.3f;   // the number stays clear through it
constexpr float kTouchFlashRim = 0.12f;     // of the side

// The shape's own picture, drawn once and shared by its colours.
std::shared_ptr<engine::Texture> Plain(Shape shape) {
  static std::map<Shape, std::shared_ptr<engine::Texture>> made;
  auto& t = made[shape];
  if (!t)
    t = engine::Texture::Create(kPixels, kPixels, [shape] { return engine::DrawShape(shape, kPixels); });
  return t;
}

// The shape's picture multiplied by a colour, as a fixed picture of `side` world units, painted
// when first drawn (a level shows a few of the colours at a time).
SpritePtr Baked(Shape shape, unsigned rgb, float side) {
  // Nothing is cached at this level; Coloured is what keeps a tint from being built twice.
  std::shared_ptr<engine::Texture> plain = Plain(shape);
  auto paint = [plain, rgb] {
    // A copy, so the tint does not touch the plain picture shared by the other colours.
    engine::Image img = plain->image();
    const float r = ((rgb >> 16) & 255) / 255.f, g = ((rgb >> 8) & 255) / 255.f, b = (rgb & 255) / 255.f;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
      // Adding 0.5 rounds to nearest instead of cutting off: 255 under a tint channel of 0x80
      // gives 128. The fourth byte, alpha, is skipped.
      img.rgba[i] = static_cast<uint8_t>(img.rgba[i] * r + 0.5f);
      img.rgba[i + 1] = static_cast<uint8_t>(img.rgba[i + 1] * g + 0.5f);
      img.rgba[i + 2] = static_cast<uint8_t>(img.rgba[i + 2] * b + 0.5f);
    }
    return img;
  };
  std::shared_ptr<engine::Texture> texture = engine::Texture::Create(kPixels, kPixels, paint);
  texture->SetCoverage(plain);  // the tint leaves the alpha as it is
  // Pixels per world unit, so `side` must not be zero: a side of 0.5 gives 256, and the 128 pixels
  // span half a unit.
  SpritePtr s = engine::Sprite::Create(texture, kPixels / side);
  s->SetName(std::string(engine::ShapeName(shape)));
  return s;
}
}  // namespace

SpritePtr BlockSprites::Coloured(Shape shape, unsigned rgb, float side) {
  static std::map<std::tuple<Shape, unsigned, float>, SpritePtr> made;
  // The reference points into the map, so filling `s` below also fills the cache. The side is
  // compared as an exact float; sizes that differ only by rounding get pictures of their own.
  SpritePtr& s = made[{shape, rgb, side}];
  if (s) return s;
  s = Baked(shape, rgb, side);
  static const std::pair<unsigned, const char*> kNames[] = {{palette::kBlockBlue, "blue"},
                                                            {palette::kBlockGreen, "green"},
                                                            {palette::kBlockLightYellow, "lightYellow"},
                                                            {palette::kBlockPurple, "purple"},
                                                            {palette::kBlockRed, "red"},
                                                            {palette::kBlockYellow, "yellow"},
                                                            {palette::kBlockOrange, "orange"},
                                                            {palette::kBlockPink, "pink"}};
  std::string colour;
  for (const auto& [value, name] : kNames)
    if (value == rgb) colour = name;
  // A colour outside the table is named by its hex digits, such as "square_12ab34". The mask keeps
  // it to six digits, which fit the buffer with the closing zero.
  if (colour.empty()) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06x", rgb & 0xFFFFFFu);
    colour = hex;
  }
  s->SetName(std::string(engine::ShapeName(shape)) + "_" + colour);
  return s;
}

SpritePtr BlockSprites::Flash(Shape shape, float side) {
  static std::map<std::pair<Shape, float>, SpritePtr> flashes;
  SpritePtr& s = flashes[{shape, side}];
  if (s) return s;
  auto paint = [shape] {
    engine::Image img = engine::DrawShape(shape, kPixels);
    const int w = img.width, h = img.height;
    // Chamfer distance (3-4) from every inside pixel to the outside, in pixels.
    constexpr int kFar = 1 << 20;
    std::vector<int> d(static_cast<size_t>(w * h));
    auto at = [&](int x, int y) -> int& { return d[static_cast<size_t>(y * w + x)]; };
    // Pixels more than half opaque count as inside and start very far away; the others are the
    // outside, at distance 0.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) at(x, y) = img.Pixel(x, y)[3] > 127 ? kFar : 0;
    auto relax = [&](int x, int y, int dx, int dy, int cost) {
      const int nx = x + dx, ny = y + dy;
      // Beyond the picture's border also counts as outside, so a shape that reaches the border
      // still gets a rim there.
      const int other = nx < 0 || ny < 0 || nx >= w || ny >= h ? 0 : at(nx, ny);
      at(x, y) = std::min(at(x, y), other + cost);
    };
    // This pass carries distances from the left and upper neighbours, and the next one from the
    // right and lower ones. Both are needed to find the nearest edge in any direction, and each
    // must keep its scan order, because it builds on neighbours already updated.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        relax(x, y, -1, 0, 3);
        relax(x, y, 0, -1, 3);
        relax(x, y, -1, -1, 4);
        relax(x, y, 1, -1, 4);
      }
    for (int y = h - 1; y >= 0; --y)
      for (int x = w - 1; x >= 0; --x) {
        relax(x, y, 1, 0, 3);
        relax(x, y, 0, 1, 3);
        relax(x, y, 1, 1, 4);
        relax(x, y, -1, 1, 4);
      }
    // 128 * 0.12, so the glow fades over about 15 pixels.
    const float rim = kPixels * kTouchFlashRim;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* px = &img.rgba[static_cast<size_t>(y * w + x) * 4];
        // A straight step costs 3, hence the division to get pixels. One pixel in, the edge value
        // is about 0.93 and the opacity 0.86; from 16 pixels inwards the edge is 0 and the opacity
        // stays at 0.3.
        const float edge = engine::Mathf::Clamp01(1 - (at(x, y) / 3.f) / rim);
        const float k = kTouchFlashInside + (kTouchFlashOpacity - kTouchFlashInside) * edge;
        px[0] = px[1] = px[2] = 255;
        // Scales the shape's own alpha, so soft edges stay soft and empty pixels stay empty.
        px[3] = static_cast<uint8_t>(px[3] * k + 0.5f);
      }
    return img;
  };
  s = engine::Sprite::Create(engine::Texture::Create(kPixels, kPixels, paint), kPixels / side);
  s->SetName(std::string(engine::ShapeName(shape)) + "_flash");
  return s;
}
