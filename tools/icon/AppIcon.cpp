// brickshot-icon DIR SIZE...: draws the application icon at each size into
// DIR/<size>x<size>/apps/brickshot.png (the hicolor theme's layout). The picture is a corner of
// the board: two blocks, the ball and its aiming dots on the night background, drawn by the
// game's own shapes, so the icon is the game's art at any size.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/GameShapes.h"
#include "common/Palette.h"
#include "pieces/PieceArt.h"
#include "platform/render/ImageFile.h"
#include "platform/render/ShapeArt.h"

namespace {

// One piece of the picture: a shape tinted `rgb`, its box in fractions of the side.
struct Piece {
  engine::Shape shape;
  unsigned rgb;
  float x, y, side;
};

// Back to front. Fractions of the icon's side, top left at (0, 0).
constexpr Piece kPieces[] = {
    {engine::Shape::Panel, palette::kBackground, 0.f, 0.f, 1.f},
    {PieceArt::Square, palette::kBlockRed, 0.14f, 0.12f, 0.35f},
    {PieceArt::Square, palette::kBlockBlue, 0.51f, 0.12f, 0.35f},
    {PieceArt::TriangleTopLeft, palette::kBlockYellow, 0.51f, 0.49f, 0.35f},
    {GameShapes::Dot, palette::kAimLine, 0.37f, 0.56f, 0.09f},
    {GameShapes::Dot, palette::kAimLine, 0.30f, 0.66f, 0.09f},
    {PieceArt::Ball, palette::kAimLine, 0.14f, 0.72f, 0.16f},
};

// Lays `piece` over `icon` (straight alpha, "over").
void Lay(engine::Image& icon, const Piece& piece) {
  const int side = std::max(1, static_cast<int>(std::lround(piece.side * icon.width)));
  const engine::Image art = engine::DrawShape(piece.shape, side);
  const int left = static_cast<int>(std::lround(piece.x * icon.width));
  const int top = static_cast<int>(std::lround(piece.y * icon.height));
  const float tint[3] = {((piece.rgb >> 16) & 0xff) / 255.f, ((piece.rgb >> 8) & 0xff) / 255.f,
                         (piece.rgb & 0xff) / 255.f};
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      const int ix = left + x, iy = top + y;
      if (ix < 0 || iy < 0 || ix >= icon.width || iy >= icon.height) continue;
      const uint8_t* src = art.Pixel(x, y);
      uint8_t* dst = &icon.rgba[(static_cast<size_t>(iy) * icon.width + ix) * 4];
      const float a = src[3] / 255.f, below = dst[3] / 255.f;
      const float out = a + below * (1 - a);
      if (out <= 0) continue;
      for (int c = 0; c < 3; ++c) {
        const float lit = src[c] / 255.f * tint[c];
        const float colour = (lit * a + dst[c] / 255.f * below * (1 - a)) / out;
        dst[c] = static_cast<uint8_t>(std::lround(colour * 255));
      }
      dst[3] = static_cast<uint8_t>(std::lround(out * 255));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: brickshot-icon DIR SIZE...\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string_view text = argv[i];
    int size = 0;
    const auto [end, bad] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (bad != std::errc() || end != text.data() + text.size() || size < 1 ||
        size > engine::kMaxShapePixels) {
      std::fprintf(stderr, "brickshot-icon: %s is no size (1-%d)\n", argv[i], engine::kMaxShapePixels);
      return 2;
    }
    engine::Image icon;
    icon.width = icon.height = size;
    icon.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    for (const Piece& piece : kPieces) Lay(icon, piece);
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path file = dir / name / "apps" / "brickshot.png";
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (ec || !engine::ImageFile::SavePng(icon, file.string(), error)) {
      std::fprintf(stderr, "brickshot-icon: cannot write %s: %s\n", file.c_str(),
                   ec ? ec.message().c_str() : error.c_str());
      return 1;
    }
  }
  return 0;
}
