#include "platform/render/ShapeCanvas.h"

namespace engine {

Image ShapeCanvas::Finish() const {
  Image img;
  img.width = img.height = n_;
  img.rgba.resize(px_.size() * 4);
  // std::lround for the values here (0 to 255), without its library call: it is most of the time
  // a picture takes.
  const auto round = [](float v) {
    const int r = static_cast<int>(v);
    return static_cast<uint8_t>(v - static_cast<float>(r) >= 0.5f ? r + 1 : r);
  };
  const auto byte = [&](float v) { return round(std::clamp(v, 0.f, 1.f) * 255); };
  for (size_t i = 0; i < px_.size(); ++i) {
    uint8_t* o = &img.rgba[i * 4];
    o[0] = byte(px_[i].r);
    o[1] = byte(px_[i].g);
    o[2] = byte(px_[i].b);
    o[3] = byte(px_[i].a);
  }
  // Fully transparent pixels take the colour of their visible neighbours, so bilinear
  // filtering never pulls a foreign colour into the edge. One with none (most of them) is white.
  std::vector<uint8_t> src = img.rgba;
  std::vector<uint8_t> near(px_.size());  // some alpha in the pixel or its left or right one
  for (int y = 0; y < n_; ++y)
    for (int x = 0; x < n_; ++x) {
      const size_t i = static_cast<size_t>(y) * n_ + x;
      near[i] = src[i * 4 + 3] | (x > 0 ? src[i * 4 - 1] : 0) | (x + 1 < n_ ? src[i * 4 + 7] : 0);
    }
  for (int y = 0; y < n_; ++y)
    for (int x = 0; x < n_; ++x) {
      const size_t i = static_cast<size_t>(y) * n_ + x;
      uint8_t* o = &img.rgba[i * 4];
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
          const uint8_t* q = &src[(static_cast<size_t>(ny) * n_ + nx) * 4];
          for (int k = 0; k < 3; ++k) sum[k] += q[k] * float(q[3]);
          weight += q[3];
        }
      for (int k = 0; k < 3; ++k) o[k] = weight > 0 ? round(sum[k] / weight) : 255;
    }
  return img;
}

}  // namespace engine
