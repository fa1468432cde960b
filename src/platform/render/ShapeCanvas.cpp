#include "platform/render/ShapeCanvas.h"

#include <utility>

namespace engine {
namespace {
// std::lround for the values here (0 to 255), without its library call: it is most of the time
// a picture takes.
inline uint8_t Round(float v) {
  const int r = static_cast<int>(v);
  return static_cast<uint8_t>(r + (v - static_cast<float>(r) >= 0.5f));
}
// std::clamp without its branches, which would keep the loop below to one value at a time.
inline uint8_t Byte(float v) {
  v = v < 0.f ? 0.f : v;
  v = v > 1.f ? 1.f : v;
  return Round(v * 255);
}

// The pixels of the picture drawn last on this thread, kept for the next one: much of a large
// picture's time went on the system handing out fresh memory page by page. Room for a picture
// of kKeptSide is set aside at once (touched only as far as pictures reach), and none larger is
// kept.
constexpr size_t kKeptSide = 512;
thread_local std::vector<Rgba> t_spare;
}  // namespace

ShapeCanvas::ShapeCanvas(int n) : n_(n), px_(std::move(t_spare)) {
  const size_t count = static_cast<size_t>(std::max(n, 0)) * std::max(n, 0);
  if (px_.capacity() < count) px_.reserve(std::max(count, kKeptSide * kKeptSide));
  px_.assign(count, Rgba{1, 1, 1, 0});
}

ShapeCanvas::~ShapeCanvas() {
  if (px_.capacity() <= kKeptSide * kKeptSide && px_.capacity() > t_spare.capacity())
    t_spare = std::move(px_);
}

Image ShapeCanvas::Finish() const {
  Image img;
  img.width = img.height = n_;
  img.rgba.resize(px_.size() * 4);
  uint8_t* rgba = img.rgba.data();
  const int grain = RowsPerPart(1);
  // Branch-free, pixel by pixel, so the compiler converts the four channels at once.
  ParallelFor(n_, grain, [&](int firstRow, int lastRow) {
    uint8_t* to = rgba + static_cast<size_t>(firstRow) * n_ * 4;
    for (size_t i = static_cast<size_t>(firstRow) * n_, end = static_cast<size_t>(lastRow) * n_; i < end;
         ++i) {
      const Rgba& p = px_[i];
      to[0] = Byte(p.r);
      to[1] = Byte(p.g);
      to[2] = Byte(p.b);
      to[3] = Byte(p.a);
      to += 4;
    }
  });
  // Fully transparent pixels take the colour of their visible neighbours, so bilinear
  // filtering never pulls a foreign colour into the edge. One with none (most of them) is white.
  // Only the colours of visible pixels are read, and only transparent ones change, so the
  // picture is its own source and its rows can be done side by side.
  std::vector<uint8_t> near(px_.size());  // some alpha in the pixel or its left or right one
  ParallelFor(n_, grain, [&](int firstRow, int lastRow) {
    for (int y = firstRow; y < lastRow; ++y)
      for (int x = 0; x < n_; ++x) {
        const size_t i = static_cast<size_t>(y) * n_ + x;
        near[i] = rgba[i * 4 + 3] | (x > 0 ? rgba[i * 4 - 1] : 0) | (x + 1 < n_ ? rgba[i * 4 + 7] : 0);
      }
  });
  ParallelFor(n_, grain, [&](int firstRow, int lastRow) {
    for (int y = firstRow; y < lastRow; ++y)
      for (int x = 0; x < n_; ++x) {
        const size_t i = static_cast<size_t>(y) * n_ + x;
        uint8_t* o = &rgba[i * 4];
        if (o[3] != 0) continue;
        if (!(near[i] | (y > 0 ? near[i - n_] : 0) | (y + 1 < n_ ? near[i + n_] : 0))) {
          o[0] = o[1] = o[2] = 255;
          continue;
        }
        float sum[3] = {0, 0, 0}, weight = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= n_ || ny >= n_) continue;
            const uint8_t* q = &rgba[(static_cast<size_t>(ny) * n_ + nx) * 4];
            if (q[3] == 0) continue;  // weighs nothing, and may be changing beside this row
            for (int k = 0; k < 3; ++k) sum[k] += q[k] * float(q[3]);
            weight += q[3];
          }
        for (int k = 0; k < 3; ++k) o[k] = weight > 0 ? Round(sum[k] / weight) : 255;
      }
  });
  return img;
}

}  // namespace engine
