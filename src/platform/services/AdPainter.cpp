/*
 * Paints the banner, the full-screen card and the toast of the desktop ads into rectangles the
 * layout has already worked out. Each public method makes a short-lived Pen, whose helpers turn
 * boxes, shapes and text into quads, each ended with its own texture and flipped to the target's
 * downward y. Painting goes from back to front, and the boxes that the helpers return place what
 * comes next.
 */
#include "platform/services/AdPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Affine2D.h"
#include "platform/render/RenderContext.h"
#include "platform/render/ShapeArt.h"
#include "platform/render/ShapeTextures.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture.h"
#include "platform/services/HouseAds.h"

namespace engine {
namespace {
constexpr SpriteMesh::UV kWhole{0, 1, 1, 0};
const Color kDim = Color(0, 0, 0, 0.82f);
const Color kToast = Color::Hex(0x2b2b2b, 0.92f);
const Color kButtonShade = Color(0, 0, 0, 0.55f);
const Color kMuted = Color(1, 1, 1, 0.72f);

// Layout space is pixels from the bottom left; targets count from the top.
Affine2D ToTarget(const AdLayout& l) { return {1, 0, 0, -1, 0, l.screen.height()}; }

}  // namespace

AdPainter::AdPainter(RenderContext& ctx, const AdLayout& layout) : ctx_(ctx), l_(layout) {}

namespace {
struct Pen {
  RenderContext& ctx;
  const AdLayout& l;

  void Fill(const Rect& r, Color c) {
    SpriteMesh::Begin(ctx);
    SpriteMesh::Quad(ctx, r, kWhole, c.ToColor32());
    SpriteMesh::End(ctx, nullptr, ToTarget(l));
  }
  // A rounded box: the shape 9-sliced so its corners keep `radius` pixels.
  void Rounded(const Rect& r, Color c, float radius, Shape shape = Shape::Panel) {
    const float frac = NineSliceBorder(shape);
    if (frac <= 0 || radius <= 0) return Fill(r, c);
    // frac is the border's share of the texture's side, so this size gives corners of exactly
    // `radius` pixels: a radius of 54 with a share of 0.25 asks for 216.
    const auto& tex = ShapeTextures::Get(shape, radius / frac);
    SpriteMesh::Begin(ctx);
    SpriteMesh::Sliced(ctx, r, {radius, radius, radius, radius}, {frac, frac, frac, frac}, kWhole,
                       c.ToColor32());
    SpriteMesh::End(ctx, tex.get(), ToTarget(l));
  }
  void Picture(const Rect& r, Shape shape, Color c) {
    const auto& tex = ShapeTextures::Get(shape, std::max(r.width(), r.height()));
    SpriteMesh::Begin(ctx);
    SpriteMesh::Quad(ctx, r, kWhole, c.ToColor32());
    SpriteMesh::End(ctx, tex.get(), ToTarget(l));
  }
  // Text whose box is placed by `anchor` (0 left/bottom, 0.5 centre, 1 right/top) at `at`;
  // returns the box.
  Rect Text(const std::string& s, float px, FontStyle style, Color c, Vector2 at, Vector2 anchor,
            float wrap = 0, TextAlignment align = TextAlignment::Center) {
    // Without text or a font the box shrinks to the point `at`, so callers can still place things
    // against it.
    if (s.empty()) return {at.x, at.y, at.x, at.y};
    const RenderedText& t = TextRasterizer::Render(s, px, style, wrap, align);
    if (!t.texture) return {at.x, at.y, at.x, at.y};
    const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    // Whole-pixel corners keep the glyphs one to one with the screen: at.x = 100, w = 31 and
    // anchor 0.5 give 84.5, rounded to 85.
    const float x0 = std::round(at.x - anchor.x * w), y0 = std::round(at.y - anchor.y * h);
    const Rect box{x0, y0, x0 + w, y0 + h};
    SpriteMesh::Begin(ctx);
    SpriteMesh::Quad(ctx, box, kWhole, c.ToColor32());
    SpriteMesh::End(ctx, t.texture.get(), ToTarget(l), true);
    return box;
  }
  // A capsule with a label, its left edge (anchorX 0) or right edge (1) at x.
  Rect Badge(const std::string& s, float px, Color fill, Color text, float x, float yMid, float anchorX) {
    // Measured at the rounded size Text will draw at, so the capsule fits. With px = 40 a label 70
    // wide gets a box of 70 + 56 = 126 by 68.
    int tw = 0, th = 0;
    TextRasterizer::Measure(s, TextRasterizer::QuantisedSize(px), FontStyle::Bold, tw, th);
    const float h = px * 1.7f, w = static_cast<float>(tw) + px * 1.4f;
    const float x0 = x - anchorX * w;
    const Rect r{x0, yMid - h / 2, x0 + w, yMid + h / 2};
    Rounded(r, fill, h * 0.45f, Shape::Pill);
    Text(s, px, FontStyle::Bold, text, r.center(), {0.5f, 0.5f});
    return r;
  }
  // The house ad's picture: its tiles in rows, as large as the box allows, centred.
  void Tiles(size_t content, const Rect& box) {
    const HouseAd& ad = HouseAds::At(content);
    const auto& tiles = HouseAds::TilesOf(content);
    // An ad without a tile grid shows its icon, if it has one. Leaving here also keeps zero
    // columns out of the divisions below.
    if (ad.columns <= 0 || tiles.empty()) {
      if (!ad.icon) return;
      const float side = std::min(box.width(), box.height()) * 0.62f;
      const Vector2 c = box.center();
      Picture({c.x - side / 2, c.y - side / 2, c.x + side / 2, c.y + side / 2}, *ad.icon,
              IsTintable(*ad.icon) ? ad.iconColor : Color::white());
      return;
    }
    // Rounds up so a part-filled last row counts: 7 tiles in 3 columns make (7 + 2) / 3 = 3 rows.
    // The tighter direction then sets the side, which keeps tiles square.
    const int rows = static_cast<int>((tiles.size() + ad.columns - 1) / ad.columns);
    const float side = std::min(box.width() / ad.columns, box.height() / rows);
    const float x0 = box.center().x - side * ad.columns / 2, yTop = box.center().y + side * rows / 2;
    const float gap = side * 0.06f;
    for (size_t i = 0; i < tiles.size(); ++i) {
      const HouseAdTile& t = tiles[i];
      // Skipped but still counted in i, so the tiles after it keep their places.
      if (t.empty) continue;
      const int row = static_cast<int>(i) / ad.columns, col = static_cast<int>(i) % ad.columns;
      // Row 0 is at the top while y grows upward, hence the subtraction from yTop. The gap comes
      // off both ends, leaving the tile 88% of its cell's side.
      const Rect r{x0 + col * side + gap, yTop - (row + 1) * side + gap, x0 + (col + 1) * side - gap,
                   yTop - row * side - gap};
      Rounded(r, t.color, r.width() * 0.16f);
      if (!t.label.empty())
        Text(t.label, side * 0.42f, FontStyle::Bold, Color::white(), r.center(), {0.5f, 0.5f});
    }
  }
};
}  // namespace

void AdPainter::Banner(size_t content) {
  Pen pen{ctx_, l_};
  const HouseAd& ad = HouseAds::At(content);
  const float u = l_.unit;
  const Rect& b = l_.banner;
  pen.Fill(b, ad.background);
  pen.Fill({b.xMin, b.yMax - 5 * u, b.xMax, b.yMax}, ad.accent);
  const float mid = b.center().y;
  // The badge goes first because its right edge decides where the text starts and how much width
  // is left to wrap in.
  const Rect badge = pen.Badge("Ad", 28 * u, ad.accent, ad.textColor, b.xMin + 28 * u, mid, 0);
  const float x = badge.xMax + 24 * u, wrap = b.xMax - 28 * u - x;
  if (ad.text.empty()) {
    pen.Text(ad.headline, 48 * u, FontStyle::Bold, ad.textColor, {x, mid}, {0, 0.5f}, wrap,
             TextAlignment::Left);
    return;
  }
  pen.Text(ad.headline, 44 * u, FontStyle::Bold, ad.textColor, {x, mid + 4 * u}, {0, 0}, wrap,
           TextAlignment::Left);
  pen.Text(ad.text, 32 * u, FontStyle::Normal, Color(ad.textColor.r, ad.textColor.g, ad.textColor.b, 0.8f),
           {x, mid - 4 * u}, {0, 1}, wrap, TextAlignment::Left);
}

void AdPainter::Card(const AdCard& card, float now) {
  Pen pen{ctx_, l_};
  const HouseAd& ad = HouseAds::At(card.content());
  const float u = l_.unit;
  pen.Fill(l_.screen, kDim);
  const Rect& c = l_.card;
  pen.Rounded(c, ad.accent, 60 * u);
  // Smaller by 8 units on each side, so the accent panel behind it stays visible as a rim.
  pen.Rounded({c.xMin + 8 * u, c.yMin + 8 * u, c.xMax - 8 * u, c.yMax - 8 * u}, ad.background, 54 * u);
  pen.Badge("Ad", 34 * u, ad.accent, ad.textColor, c.xMin + 48 * u, c.yMax - 70 * u, 0);
  pen.Tiles(card.content(), l_.picture);
  const Rect& w = l_.words;
  const Rect head = pen.Text(ad.headline, 66 * u, FontStyle::Bold, ad.textColor, {w.center().x, w.yMax},
                             {0.5f, 1}, w.width());
  // Hangs from the headline's actual lower edge, so a headline that wraps pushes the text down.
  pen.Text(ad.text, 44 * u, FontStyle::Normal, ad.textColor, {w.center().x, head.yMin - 28 * u}, {0.5f, 1},
           w.width());

  const AdCard::Button button = card.ButtonAt(now);
  const float capMid = l_.countdown.center().y;
  if (card.kind() == AdCard::Kind::Video) {
    const int left = card.SecondsLeft(now);
    const std::string line = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
    pen.Badge(line, 38 * u, kButtonShade, Color::white(), l_.countdown.xMin, capMid, 0);
  }
  // An interstitial in its first two seconds and a card that has its outcome offer no button, so
  // neither branch draws.
  if (button == AdCard::Button::Skip) {
    pen.Badge("Skip", 40 * u, kButtonShade, kMuted, l_.skip.xMax, capMid, 1);
  } else if (button == AdCard::Button::Close) {
    const Rect& x = l_.close;
    pen.Picture(x, Shape::Circle, kButtonShade);
    const float inset = x.width() * 0.22f;
    pen.Picture({x.xMin + inset, x.yMin + inset, x.xMax - inset, x.yMax - inset}, Shape::IconClose,
                Color::white());
  }
}

void AdPainter::Toast(const std::string& text) {
  Pen pen{ctx_, l_};
  const float u = l_.unit, px = 42 * u, padX = 48 * u, padY = 30 * u;
  const float maxWidth = l_.screen.width() - 160 * u;
  // Rendered here to learn the box's size, since the box has to be painted before the text. The
  // last call passes the same arguments and so meets the cached result.
  const RenderedText& t =
      TextRasterizer::Render(text, px, FontStyle::Normal, maxWidth - 2 * padX, TextAlignment::Center);
  if (!t.texture) return;
  const float w = static_cast<float>(t.width) + 2 * padX, h = static_cast<float>(t.height) + 2 * padY;
  const float cx = l_.screen.center().x;
  const Rect box{cx - w / 2, l_.toastBottom, cx + w / 2, l_.toastBottom + h};
  // Tall toasts keep a fixed corner: at u = 1 a box 100 high gets a radius of 45, one 200 high
  // gets 60 instead of 90.
  pen.Rounded(box, kToast, std::min(h * 0.45f, 60 * u), Shape::Pill);
  pen.Text(text, px, FontStyle::Normal, Color::white(), box.center(), {0.5f, 0.5f}, maxWidth - 2 * padX);
}

}  // namespace engine
