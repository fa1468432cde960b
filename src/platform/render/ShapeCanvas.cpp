#include "platform/render/ShapeCanvas.h"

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
}  // namespace

Image ShapeCanvas::Finish() const {
  Image img;
  img.width = img.height = n_;
  img.rgba.resize(px_.size() * 4);
  // Branch-free, pixel by pixel, so the compiler converts the four channels at once.
  uint8_t* to = img.rgba.data();
  for (const Rgba& p : px_) {
    to[0] = Byte(p.r);
    to[1] = Byte(p.g);
    to[2] = Byte(p.b);
    to[3] = Byte(p.a);
    to += 4;
  }
  // Fully transparent pixels take the colour of their visible neighbours, so bilinear
  // filtering never pulls a foreign colour into the edge. One with none (most of them) is white.
  // The colours are read from the picture being changed: a changed pixel stays transparent, so
  // it weighs nothing in its neighbours' sums.
  uint8_t* rgba = img.rgba.data();
  std::vector<uint8_t> near(px_.size());  // some alpha in the pixel or its left or right one
  for (int y = 0; y < n_; ++y)
    for (int x = 0; x < n_; ++x) {
      const size_t i = static_cast<size_t>(y) * n_ + x;
      near[i] = rgba[i * 4 + 3] | (x > 0 ? rgba[i * 4 - 1] : 0) | (x + 1 < n_ ? rgba[i * 4 + 7] : 0);
    }
  for (int y = 0; y < n_; ++y)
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
          for (int k = 0; k < 3; ++k) sum[k] += q[k] * float(q[3]);
          weight += q[3];
        }
      for (int k = 0; k < 3; ++k) o[k] = weight > 0 ? Round(sum[k] / weight) : 255;
    }
  return img;
}

}  // namespace engine
