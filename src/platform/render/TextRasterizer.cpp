/*
 * Turns strings into white-on-transparent textures through SDL_ttf and keeps them in a cache
 * within a byte budget. A Render request becomes a key of text, whole pixel size, style, wrap,
 * alignment and spacing; a miss opens or resizes a font, breaks the text into lines and draws them
 * into one image. Measuring and fitting use the same fonts but bypass the cache. Fonts, cache and
 * byte total share one state object without locking, and a font's size is part of that state, so a
 * font must be used before the next request changes its size.
 */
#include "platform/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/RenderPass.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {
// Used when the setting is absent or set to an empty string.
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// 48 MiB, counted at 4 bytes per pixel: about 12.6 million pixels.
constexpr size_t kBudget = 48u << 20;
constexpr int kMaxPixelSize = 512;

// Looked up by a view of the text, so a label drawn every frame costs no copy of its string.
struct KeyView {
  // Borrows the caller's characters, so a view is good for a lookup only; what is stored is a Key
  // with its own copy.
  std::string_view text;
  int px, style, wrap, align, spacing;  // spacing in hundredths
  auto Tie() const { return std::tie(text, px, style, wrap, align, spacing); }
};
struct Key {
  std::string text;
  int px, style, wrap, align, spacing;
  KeyView View() const { return {text, px, style, wrap, align, spacing}; }
};
// is_transparent lets find() take a KeyView without building a Key. All three overloads compare
// the same tuple in the same order, which the map needs to find an entry through either type.
struct KeyLess {
  using is_transparent = void;
  bool operator()(const Key& a, const Key& b) const { return a.View().Tie() < b.View().Tie(); }
  bool operator()(const Key& a, const KeyView& b) const { return a.View().Tie() < b.Tie(); }
  bool operator()(const KeyView& a, const Key& b) const { return a.Tie() < b.View().Tie(); }
};
struct Entry {
  RenderedText text;
  size_t bytes = 0;
  // The render pass that last asked for this entry; Trim evicts by it.
  uint64_t lastPass = 0;
};
struct State {
  bool ttfUp = false;
  // Stays set once TTF_Init has failed, even through CloseFonts, so a failure is logged once and
  // not tried again.
  bool ttfFailed = false;
  struct Open {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  std::map<std::string, Open> fonts;
  // Paths that would not open, kept apart from the font keys so that a regular and a synthesised
  // bold face of one file log a single failure.
  std::set<std::string> missing;
  std::map<Key, Entry, KeyLess> cache;
  size_t bytes = 0;
  RenderedText empty;
  // Fonts are SDL_ttf's to free: also at exit, when nobody called Shutdown.
  ~State() { CloseFonts(); }
  // Fonts have to be closed before TTF_Quit. Clearing the missing paths lets a later start try
  // them again.
  void CloseFonts() {
    for (auto& [k, o] : fonts)
      if (o.font) TTF_CloseFont(o.font);
    fonts.clear();
    missing.clear();
    if (ttfUp) TTF_Quit();
    ttfUp = false;
  }
};
State& S() {
  static State s;
  return s;
}

bool EnsureTtf() {
  State& s = S();
  if (s.ttfUp) return true;
  if (s.ttfFailed) return false;
  if (TTF_Init() != 0) {
    Log::Write(std::string("Text: SDL_ttf failed to start: ") + TTF_GetError());
    s.ttfFailed = true;
    return false;
  }
  s.ttfUp = true;
  return true;
}

// The font file for a style, and whether bold must be synthesised.
std::pair<std::string, bool> FontFile(FontStyle style) {
  std::string regular = Settings::GetString("fontPath", kDefaultFont);
  if (regular.empty()) regular = kDefaultFont;
  if (style != FontStyle::Bold) return {regular, false};
  std::string bold = Settings::GetString("fontPathBold", kDefaultBold);
  if (bold.empty()) bold = kDefaultBold;
  // Opened only to see whether the bold file exists; if not, the regular file serves with bold
  // synthesised.
  if (SDL_RWops* f = SDL_RWFromFile(bold.c_str(), "rb")) {
    SDL_RWclose(f);
    return {bold, false};
  }
  return {regular, true};
}

// One open font per file and style; its size is switched as needed (SDL_ttf keeps a glyph
// cache per size, so runs of one size stay fast).
TTF_Font* Font(FontStyle style, int px) {
  if (!EnsureTtf()) return nullptr;
  auto [path, synth] = FontFile(style);
  State& s = S();
  // The bold style is set on the font itself, so a synthesised bold needs its own handle or it
  // would embolden regular text too.
  const std::string key = path + (synth ? "#bold" : "");
  auto it = s.fonts.find(key);
  if (it == s.fonts.end()) {
    TTF_Font* f = nullptr;
    if (!s.missing.count(path)) {
      f = TTF_OpenFont(path.c_str(), px);
      if (!f) {
        Log::Write("Text: cannot open the font " + path + ": " + TTF_GetError());
        s.missing.insert(path);
      } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (synth) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
      }
    }
    // A null font is stored as well: later calls find it here and return null without touching the
    // file.
    it = s.fonts.emplace(key, State::Open{f, px}).first;
  }
  State::Open& o = it->second;
  if (o.font && o.size != px) {
    TTF_SetFontSize(o.font, px);
    o.size = px;
  }
  return o.font;
}

int TextWidth(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Greedy word wrap; explicit newlines always break.
std::vector<std::string> Lines(TTF_Font* f, const std::string& text, int wrap) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (wrap <= 0 || TextWidth(f, para) <= wrap) {
      out.push_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string tryLine = line.empty() ? word : line + " " + word;
        // A word wider than the limit is kept whole on a line of its own. With room for five equal
        // characters, "aa bb cc" becomes "aa bb" and "cc".
        if (!line.empty() && TextWidth(f, tryLine) > wrap) {
          out.push_back(line);
          line = word;
        } else {
          line = tryLine;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      out.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

Image Draw(TTF_Font* f, const std::vector<std::string>& lines, TextAlignment align, float lineSpacing) {
  // At least one pixel, so a zero or negative spacing still moves down.
  const int skip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(f) * lineSpacing)));
  const int fontHeight = TTF_FontHeight(f);
  // Lines are drawn first: a drawn line can reach past its measured width (overhangs).
  std::vector<SDL_Surface*> drawn(lines.size(), nullptr);
  int width = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255})) {
      drawn[i] = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(glyphs);
      if (drawn[i]) width = std::max(width, drawn[i]->w);
    }
  }
  // The last line takes the full font height, not the skip: three lines with skip 20 and height 22
  // make 62 pixels.
  const int height = skip * static_cast<int>(lines.size() - 1) + fontHeight;
  Image img;
  if (width > 0 && height > 0) {
    img.width = width;
    img.height = height;
    img.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    // Colour is white even where alpha is 0, so filtering at glyph edges does not blend in black.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i - 3] = img.rgba[i - 2] = img.rgba[i - 1] = 255;
  }
  for (size_t li = 0; li < lines.size(); ++li) {
    SDL_Surface* s = drawn[li];
    if (!s) continue;
    if (!img.Empty()) {
      const int x0 = align == TextAlignment::Left    ? 0
                     : align == TextAlignment::Right ? width - s->w
                                                     : (width - s->w) / 2;
      const int y0 = skip * static_cast<int>(li);
      SDL_LockSurface(s);
      for (int y = 0; y < s->h && y0 + y < height; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w && x0 + x < width; ++x) {
          uint8_t& dst = img.rgba[(static_cast<size_t>(y0 + y) * width + x0 + x) * 4 + 3];
          // Lines overlap when the skip is less than the glyph height; taking the larger alpha
          // keeps the line above from being erased.
          dst = std::max(dst, static_cast<uint8_t>(row[x] >> 24));
        }
      }
      SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
  }
  return img;
}

// Evicts the entry with the oldest pass until the budget is met. Entries stamped with the current
// pass are passed over, so the cache can stay above budget when nothing older is left.
void Trim(uint64_t pass) {
  State& s = S();
  while (s.bytes > kBudget) {
    auto oldest = s.cache.end();
    for (auto it = s.cache.begin(); it != s.cache.end(); ++it)
      if (it->second.lastPass < pass &&
          (oldest == s.cache.end() || it->second.lastPass < oldest->second.lastPass))
        oldest = it;
    if (oldest == s.cache.end()) return;
    s.bytes -= oldest->second.bytes;
    s.cache.erase(oldest);
  }
}
}  // namespace

int TextRasterizer::QuantisedSize(float px) {
  // Tested before rounding, since lround has no useful result for NaN or infinity. 12.5 gives 13,
  // 600 gives 512.
  if (!std::isfinite(px) || px < 1) return 1;
  return std::min(static_cast<int>(std::lround(px)), kMaxPixelSize);
}

// The reference points into the cache and ends with its entry; copy the texture pointer to keep
// the picture longer.
const RenderedText& TextRasterizer::Render(const std::string& text, float pixelSize, FontStyle style,
                                           float wrapWidth, TextAlignment alignment, float lineSpacing) {
  State& s = S();
  if (text.empty()) return s.empty;
  // The wrap width is scaled by the same rounding: size 12.5 is drawn at 13, so a width of 100
  // becomes 104 and lines break as asked.
  const int px = QuantisedSize(pixelSize);
  // Wrap in the pixels of the size actually drawn.
  const int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth * px / pixelSize)) : 0;
  const KeyView key{text,
                    px,
                    static_cast<int>(style),
                    wrap,
                    static_cast<int>(alignment),
                    static_cast<int>(std::lround(lineSpacing * 100))};
  const uint64_t pass = RenderPass::current();
  auto it = s.cache.find(key);
  if (it == s.cache.end()) {
    Entry e;
    e.text.pixelSize = static_cast<float>(px);
    // Without a font the entry keeps a null texture and zero size, and is cached like any other.
    if (TTF_Font* f = Font(style, px)) {
      Image img = Draw(f, Lines(f, text, wrap), alignment, lineSpacing);
      e.text.width = img.width;
      e.text.height = img.height;
      e.bytes = img.rgba.size();
      if (!img.Empty()) e.text.texture = Texture::Create(std::move(img));
    }
    s.bytes += e.bytes;
    it = s.cache.emplace(Key{text, key.px, key.style, key.wrap, key.align, key.spacing}, std::move(e)).first;
    if (s.bytes > kBudget) Trim(pass);
  }
  it->second.lastPass = pass;
  return it->second.text;
}

bool TextRasterizer::Measure(const std::string& text, int pixelSize, FontStyle style, int& width,
                             int& height) {
  // Zeroed first, so a caller sees 0 by 0 when there is no font.
  width = height = 0;
  TTF_Font* f = Font(style, std::clamp(pixelSize, 1, kMaxPixelSize));
  if (!f) return false;
  auto lines = Lines(f, text, 0);
  for (auto& l : lines) width = std::max(width, TextWidth(f, l));
  height = TTF_FontLineSkip(f) * static_cast<int>(lines.size() - 1) + TTF_FontHeight(f);
  return true;
}

std::string TextRasterizer::FitLine(const std::string& text, int pixelSize, FontStyle style, int maxWidth) {
  TTF_Font* f = Font(style, std::clamp(pixelSize, 1, kMaxPixelSize));
  if (!f || text.empty() || TextWidth(f, text) <= maxWidth) return text;
  static const std::string kEllipsis = "\u2026";
  // Where each character starts (UTF-8 lead bytes), so a cut never splits one.
  std::vector<size_t> starts;
  // In a two-byte character such as C3 A9, only C3 counts as a start.
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  // Halving works because a longer start is taken to be wider. With 10 characters of which 6 fit,
  // it tries 5, 7, 6 and ends at lo = 6. Zero characters are never measured, so a very narrow box
  // still gets the ellipsis.
  size_t lo = 0, hi = starts.size();  // the first lo characters fit; hi do not
  while (lo + 1 < hi) {
    const size_t mid = (lo + hi) / 2;
    if (TextWidth(f, text.substr(0, starts[mid]) + kEllipsis) <= maxWidth)
      lo = mid;
    else
      hi = mid;
  }
  std::string head = text.substr(0, lo < starts.size() ? starts[lo] : text.size());
  while (!head.empty() && head.back() == ' ') head.pop_back();  // no gap before the dots
  return head + kEllipsis;
}

bool TextRasterizer::fontAvailable() { return Font(FontStyle::Normal, 16) != nullptr; }

// Not final: the next request starts SDL_ttf and opens fonts again. References from Render into
// the cache end here.
void TextRasterizer::Shutdown() {
  State& s = S();
  s.cache.clear();
  s.bytes = 0;
  s.CloseFonts();
}

}  // namespace engine
