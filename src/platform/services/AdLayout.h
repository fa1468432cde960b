#pragma once
#include <algorithm>

#include "platform/render/Rect.h"

namespace engine {

// Where the desktop ads sit on a screen, in pixels from its bottom left, laid out on a
// portrait reference of 1080 x 1920 scaled to fit: shared by the drawing and the finger.
struct AdLayout {
  // The standard banner on the reference screen, centred along its bottom edge. The scenes'
  // canvases share the reference and its scaling, so a scene keeps its controls above this strip.
  static constexpr float kBannerWidth = 960;
  static constexpr float kBannerHeight = 150;

  float unit = 1;  // pixels per reference unit
  Rect screen;
  Rect banner;            // the strip along the bottom
  Rect card;              // the card in the middle of a full-screen ad
  Rect close;             // the round close button, top right of the screen
  Rect skip;              // a video's skip button, in the same corner
  Rect countdown;         // a video's countdown, top left
  Rect picture;           // the house ad's picture, upper part of the card
  Rect words;             // its headline and text, lower part of the card
  float toastBottom = 0;  // the toast's lower edge, above the banner

  static AdLayout For(int width, int height) {
    AdLayout l;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float u = std::min(w / 1080.f, h / 1920.f);
    l.unit = u;
    l.screen = {0, 0, w, h};
    const float bw = std::min(w, kBannerWidth * u);
    l.banner = {(w - bw) / 2, 0, (w + bw) / 2, kBannerHeight * u};
    const float cw = std::min(w - 80 * u, 960 * u), ch = std::min(h - 420 * u, 1380 * u);
    l.card = {(w - cw) / 2, (h - ch) / 2 - 30 * u, (w + cw) / 2, (h + ch) / 2 - 30 * u};
    const float margin = 40 * u, button = 120 * u;
    l.close = {w - margin - button, h - margin - button, w - margin, h - margin};
    l.skip = {w - margin - 300 * u, h - margin - button, w - margin, h - margin};
    l.countdown = {margin, h - margin - button, margin + 460 * u, h - margin};
    const float pad = 60 * u;
    l.words = {l.card.xMin + pad, l.card.yMin + pad, l.card.xMax - pad, l.card.yMin + 0.36f * ch};
    l.picture = {l.card.xMin + pad, l.words.yMax + 30 * u, l.card.xMax - pad, l.card.yMax - 150 * u};
    l.toastBottom = l.banner.yMax + 110 * u;
    return l;
  }
};

}  // namespace engine
