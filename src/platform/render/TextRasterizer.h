#pragma once
#include <memory>
#include <string>

#include "platform/render/TextOptions.h"

namespace engine {

class Texture;

// A block of text drawn into a texture: white glyphs with alpha, tinted when drawn.
struct RenderedText {
  std::shared_ptr<Texture> texture;  // null for empty text or a missing font
  int width = 0, height = 0;         // pixels
  float pixelSize = 0;               // the size it was drawn at
};

// Text through SDL_ttf with the font of the "fontPath" setting (and "fontPathBold"), cached
// by string and size so a label that does not change is drawn once.
class TextRasterizer {
 public:
  // `pixelSize`: the em height wanted on screen, rounded to whole pixels (the result tells the
  // size used); text is drawn pixel for pixel, so it stays crisp.
  // `wrapWidth` > 0 wraps words at that many pixels.
  static const RenderedText& Render(const std::string& text, float pixelSize, FontStyle style,
                                    float wrapWidth, TextAlignment alignment, float lineSpacing = 1);
  // Width and height in pixels the text would take at exactly `pixelSize`.
  static bool Measure(const std::string& text, int pixelSize, FontStyle style, int& width, int& height);
  // `text` as it fits on one line of `maxWidth` pixels at `pixelSize`: whole, or cut after its
  // longest start that fits with an ellipsis ("\u2026") after it. Cut between characters, never
  // inside one. Without a font the text comes back whole.
  static std::string FitLine(const std::string& text, int pixelSize, FontStyle style, int maxWidth);
  static int QuantisedSize(float pixelSize);
  static bool fontAvailable();
  // Frees the fonts and the cache (end of the app).
  static void Shutdown();
};

}  // namespace engine
