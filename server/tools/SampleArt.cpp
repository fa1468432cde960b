// brickshot-samples DIR: draws the sample feed's pictures into DIR (PNG), so the project ships
// no binary art: a wide banner, three small cards and a thumbnail, each a little brick scene.
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// An RGBA picture in memory, four bytes per pixel, row after row from the top. Pixels start as
// zero, which is transparent, and become opaque once drawn. The drawing methods cut their shapes
// at the borders.
class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height) * 4) {}

  // x1 and y1 are not painted themselves, so neighbouring rectangles can share a coordinate
  // without overlapping.
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) Set(x, y, c);
  }
  void Gradient(Rgb top, Rgb bottom) {
    for (int y = 0; y < height_; ++y) {
      // Runs from 0 in the first row to exactly 1 in the last, which needs a height of at least 2.
      const double t = static_cast<double>(y) / (height_ - 1);
      const Rgb c{Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t), Mix(top.b, bottom.b, t)};
      Fill(0, y, width_, y + 1, c);
    }
  }
  // Compares squared distances, so no root is needed; pixels exactly at the radius belong to the
  // disc, making it 2 * radius + 1 wide.
  void Disc(int cx, int cy, int radius, Rgb c) {
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius && x >= 0 && y >= 0 && x < width_ &&
            y < height_)
          Set(x, y, c);
  }
  bool Save(const std::string& path) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 lets libpng work it out from width and format; a result other than 0 means
    // success.
    return png_image_write_to_file(&image, path.c_str(), 0, pixels_.data(), 0, nullptr) != 0;
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // The difference is taken as int, so it may be negative: from 60 to 30 at t = 0.5 gives 45.
  static std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
  }
  // Does not check its coordinates; the callers must clip first.
  void Set(int x, int y, Rgb c) {
    auto* p = &pixels_[static_cast<std::size_t>(y * width_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
  }
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
};

// Rows of bricks in the top half and a ball below, in the given palette.
void BrickScene(Canvas& canvas, Rgb top, Rgb bottom, const std::vector<Rgb>& bricks, int seed) {
  // Covers the whole canvas, so it has to come before the bricks and the ball.
  canvas.Gradient(top, bottom);
  const int columns = 6, rows = 3;
  const int gap = std::max(2, canvas.width() / 80);
  // Six bricks need seven gaps. At width 600 the gap is 7 and a brick (600 - 49) / 6 = 91 wide;
  // the 5 pixels lost in rounding stay free at the right.
  const int w = (canvas.width() - gap * (columns + 1)) / columns;
  const int h = canvas.height() / 9;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col) {
      // Seed 0 leaves out bricks 0, 5, 10 and 15 of the 18; seed 1 leaves out 4, 9 and 14.
      if ((row * columns + col + seed) % 5 == 0) continue;  // a few already broken
      const int x = gap + col * (w + gap), y = gap + row * (h + gap);
      // Adding row and column gives diagonal stripes of colour, and the seed shifts where the
      // palette starts.
      canvas.Fill(x, y, x + w, y + h, bricks[static_cast<std::size_t>(row + col + seed) % bricks.size()]);
    }
  const int radius = std::max(4, canvas.height() / 14);
  // The seed puts the ball left of the middle, in it or right of it by a fifth of the width: at
  // width 600, seed 0 gives x = 180 and seed 1 gives 300.
  canvas.Disc(canvas.width() / 2 + (seed % 3 - 1) * canvas.width() / 5, canvas.height() * 3 / 4, radius,
              {250, 250, 250});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: brickshot-samples DIR\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  const std::vector<Rgb> warm = {{239, 83, 80}, {255, 167, 38}, {255, 238, 88}, {102, 187, 106}};
  const std::vector<Rgb> cool = {{66, 165, 245}, {126, 87, 194}, {38, 198, 218}, {236, 64, 122}};
  struct Picture {
    const char* name;
    int width, height;
    Rgb top, bottom;
    const std::vector<Rgb>* palette;
  } pictures[] = {
      {"big.png", 600, 300, {20, 24, 60}, {60, 30, 90}, &warm},
      {"small1.png", 256, 256, {10, 50, 70}, {20, 90, 110}, &cool},
      {"small2.png", 256, 256, {60, 20, 40}, {110, 40, 70}, &warm},
      {"small3.png", 256, 256, {30, 60, 30}, {50, 110, 60}, &cool},
      {"more.png", 192, 192, {40, 40, 40}, {90, 90, 90}, &warm},
  };
  int seed = 0;
  for (const auto& p : pictures) {
    Canvas canvas(p.width, p.height);
    // The seed rises with each picture, so the scenes differ in their gaps, colours and ball
    // position.
    BrickScene(canvas, p.top, p.bottom, *p.palette, seed++);
    // The folder must exist already. The first failed write ends the run, and pictures written
    // before it stay.
    if (!canvas.Save(dir + "/" + p.name)) {
      std::fprintf(stderr, "brickshot-samples: cannot write %s/%s\n", dir.c_str(), p.name);
      return 1;
    }
  }
  return 0;
}
