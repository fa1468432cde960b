/*
 * Converts the canvas's float pixels to RGBA bytes in two passes: the first rounds each channel,
 * the second gives invisible pixels a usable colour without touching their alpha.
 */
#include "platform/render/ShapeCanvas.h"

namespace engine {

Image ShapeCanvas::Finish() const {
  Image img;
  img.width = img.height = n_;
  img.rgba.resize(px_.size() * 4);
  const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  for (size_t i = 0; i < px_.size(); ++i) {
    uint8_t* o = &img.rgba[i * 4];
    o[0] = byte(px_[i].r);
    o[1] = byte(px_[i].g);
    o[2] = byte(px_[i].b);
    o[3] = byte(px_[i].a);
  }
  // Fully transparent pixels take the colour of their visible neighbours, so bilinear
  // filtering never pulls a foreign colour into the edge.
  std::vector<uint8_t> src = img.rgba;
  // Neighbours are read from the copy, so a colour filled in here cannot spread on to the next
  // pixel.
  for (int y = 0; y < n_; ++y)
    for (int x = 0; x < n_; ++x) {
      uint8_t* o = &img.rgba[(static_cast<size_t>(y) * n_ + x) * 4];
      if (o[3] != 0) continue;
      float sum[3] = {0, 0, 0}, weight = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= n_ || ny >= n_) continue;
          const uint8_t* q = &src[(static_cast<size_t>(ny) * n_ + nx) * 4];
          for (int k = 0; k < 3; ++k) sum[k] += q[k] * float(q[3]);
          weight += q[3];
        }
      // Weighting by alpha favours solid neighbours: reds 200 at alpha 255 and 100 at alpha 51
      // give 183. With no visible neighbour the pixel becomes white.
      for (int k = 0; k < 3; ++k)
        o[k] = weight > 0 ? static_cast<uint8_t>(std::lround(sum[k] / weight)) : 255;
    }
  return img;
}

}  // namespace engine
