/*
 * Builds the interface elements the windows are made of. `Element` places a box, and `Picture`,
 * `Panel`, `Label`, `MakeButton` and `MakeSlider` add their components to one; a button in turn
 * holds a picture and a label. Their images share one sprite per shape from `ShapeSprite` and get
 * their colour from the image. `TintedSprite` instead puts the colour into the pixels and keeps
 * one sprite per shape and colour. Both caches are static and keep their sprites for the rest of
 * the run.
 */
#include "scenes/UiBuild.h"

#include <algorithm>
#include <map>

#include "common/GameShapes.h"
#include "platform/core/Behaviour.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screen/CanvasScalerResizer.h"

namespace scenes::ui {
using engine::RectTransform;
using engine::Vector2;

engine::SpritePtr ShapeSprite(engine::Shape shape) {
  static std::map<engine::Shape, engine::SpritePtr> cache;
  // A reference to the map's slot: a missing shape gets an empty entry, which the next line fills.
  // Callers share the result, so a change to the sprite shows wherever that shape is drawn.
  auto& s = cache[shape];
  if (!s) s = engine::Sprite::Create(shape, 256, 100);
  return s;
}

engine::SpritePtr TintedSprite(engine::Shape shape, engine::Color color) {
  constexpr int kPixels = 256;
  const engine::Color32 key = color.ToColor32();
  static std::map<std::pair<engine::Shape, uint32_t>, engine::SpritePtr> made;
  // The colour is packed into one number, a byte per channel: r 255, g 128, b 0, a 255 gives
  // 0xFF8000FF. The reference stays valid because a `std::map` does not move its entries on
  // insertion.
  engine::SpritePtr& cached =
      made[{shape, (uint32_t(key.r) << 24) | (uint32_t(key.g) << 16) | (uint32_t(key.b) << 8) | key.a}];
  if (cached) return cached;
  // Painted when first drawn: most windows are not on screen at start.
  auto paint = [shape, c = key] {
    // The lambda holds copies of the shape and colour, since it can run long after this function
    // has returned.
    engine::Image image = engine::DrawShape(shape, kPixels);
    // Each colour channel is scaled by the tint, so 200 under a tint of 128 becomes 200 * 128 /
    // 255 = 100, and 255 leaves it as it was. The fourth byte is not touched, which keeps the
    // outline of the shape.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
      image.rgba[i] = static_cast<uint8_t>(image.rgba[i] * c.r / 255);
      image.rgba[i + 1] = static_cast<uint8_t>(image.rgba[i + 1] * c.g / 255);
      image.rgba[i + 2] = static_cast<uint8_t>(image.rgba[i + 2] * c.b / 255);
    }
    return image;
  };
  engine::SpritePtr s = engine::Sprite::Create(engine::Texture::Create(kPixels, kPixels, paint), 100);
  // The border comes as a fraction of the side, so 0.25 would give 64 pixels. It is set by hand
  // here because this sprite is made from a plain texture, and sliced images need it to keep their
  // corners unstretched.
  const float b = engine::NineSliceBorder(shape) * kPixels;
  if (b > 0) s->border = {b, b, b, b};
  cached = s;
  return s;
}

engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  engine::GameObject* g = engine::GameObject::Create(name);
  g->AddComponent<RectTransform>();
  auto* canvas = g->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = g->AddComponent<engine::ui::CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 1;
  g->AddComponent<CanvasScalerResizer>();
  return g;
}

RectTransform* Element(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                       Anchor a) {
  RectTransform* rt = RectTransform::Create(name, parent, pos, size);
  // The pivot equals the anchor, so `pos` runs from a point of the parent to the same point of the
  // element. With `kTopRight` and {-20, -20}, the element's top right corner lies 20 in from the
  // parent's on both sides.
  rt->pivot = {a.x, a.y};
  rt->Place({a.x, a.y}, {a.x, a.y}, pos, size);
  return rt;
}

RectTransform* Fill(engine::Transform* parent, const std::string& name) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Stretch();
  return rt;
}

engine::ui::Image* Picture(engine::Transform* parent, const std::string& name, engine::Shape shape,
                           Vector2 pos, Vector2 size, engine::Color color, Anchor a) {
  RectTransform* rt = Element(parent, name, pos, size, a);
  auto* img = rt->gameObject()->AddComponent<engine::ui::Image>(ShapeSprite(shape), color);
  img->preserveAspect = true;
  // Pictures let taps through, so an icon on a button does not block it.
  img->raycastTarget = false;
  return img;
}

engine::ui::Image* Panel(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                         engine::Color color, Anchor a) {
  RectTransform* rt = Element(parent, name, pos, size, a);
  auto* img = rt->gameObject()->AddComponent<engine::ui::Image>(ShapeSprite(engine::Shape::Panel), color);
  img->type = engine::ui::Image::Type::Sliced;
  return img;
}

engine::ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                        int fontSize, Vector2 pos, Vector2 size, engine::Color color, Anchor a,
                        engine::FontStyle style) {
  RectTransform* rt = Element(parent, name, pos, size, a);
  auto* t = rt->gameObject()->AddComponent<engine::ui::Text>(text, fontSize, color);
  t->fontStyle = style;
  return t;
}

namespace {
// A caption too wide for its room on one line takes a smaller font rather than wrapping.
void ShrinkToOneLine(engine::ui::Text* text, float width) {
  // The loop goes down one size at a time and ends when the text fits, when measuring fails or at
  // this size. Text that is still too wide at 16 is left so.
  constexpr int kSmallest = 16;
  int w = 0, h = 0;
  while (text->fontSize > kSmallest &&
         engine::TextRasterizer::Measure(text->text, text->fontSize, text->fontStyle, w, h) &&
         static_cast<float>(w) > width)
    --text->fontSize;
}
}  // namespace

engine::ui::Button* MakeButton(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                               engine::Color color, engine::Behaviour* target, const std::string& op,
                               const std::string& caption, std::optional<engine::Shape> icon, Anchor a) {
  RectTransform* rt = Element(parent, name, pos, size, a);
  auto* img = rt->gameObject()->AddComponent<engine::ui::Image>(ShapeSprite(GameShapes::Button), color);
  img->type = engine::ui::Image::Type::Sliced;
  auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
  // The method is named by a string, so the compiler does not catch a misspelling. With no target
  // or an empty name the button is built without a listener.
  if (target && !op.empty()) button->onClick.AddListener(target, op);
  const float side = std::min(size.x, size.y);
  // In parts of the button's shorter side: the icon's size, its centre from the left edge beside
  // a caption, the gap after it and the caption's margin at the right edge.
  constexpr float kIconSide = 0.62f, kIconCentre = 0.55f, kIconGap = 0.08f, kCaptionMargin = 0.2f;
  // A 330 x 150 button with a caption gets a 93 wide icon centred at x -165 + 82.5 = -82.5.
  // Without a caption the icon is centred across the button.
  if (icon) {
    float iconSide = side * kIconSide;
    Vector2 iconPos =
        caption.empty() ? Vector2{0, side * 0.03f} : Vector2{-size.x / 2 + side * kIconCentre, side * 0.03f};
    Picture(rt->transform(), "Icon", *icon, iconPos, {iconSide, iconSide}, engine::Color::white());
  }
  if (!caption.empty()) {
    Vector2 textPos{0, side * 0.03f}, textSize{size.x, side};
    if (icon) {
      // Beside an icon the caption takes the room right of it, a gap away, so it never runs into it.
      const float left = -size.x / 2 + side * (kIconCentre + kIconSide / 2 + kIconGap);
      // For the same 330 x 150 button, left is -165 + 141 = -24 and right is 165 - 30 = 135, so
      // the caption is 159 wide and centred at 55.5. The button must be wider than 1.14 times its
      // height, or no room is left and the font drops to its smallest.
      const float right = size.x / 2 - side * kCaptionMargin;
      textPos.x = (left + right) / 2;
      textSize.x = right - left;
    }
    engine::ui::Text* text =
        Label(rt->transform(), "Label", caption, static_cast<int>(side * 0.36f), textPos, textSize);
    // Only captions beside an icon are shrunk; one standing alone has the full width and keeps its
    // size.
    if (icon) ShrinkToOneLine(text, textSize.x);
  }
  return button;
}

engine::ui::Slider* MakeSlider(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                               engine::Color track, engine::Color handle, Anchor a) {
  RectTransform* rt = Element(parent, name, pos, size, a);
  auto* bg = rt->gameObject()->AddComponent<engine::ui::Image>(ShapeSprite(engine::Shape::Pill), track);
  bg->type = engine::ui::Image::Type::Sliced;
  auto* slider = rt->gameObject()->AddComponent<engine::ui::Slider>();
  RectTransform* handleArea = Fill(rt->transform(), "Handle Slide Area");
  // The handle spans the track's height plus its own extra.
  RectTransform* knob = Element(handleArea->transform(), "Handle", {0, 0}, {size.y * 1.6f, size.y * 0.6f});
  // On a track 40 high the handle is 64 wide with 24 of extra height, 64 in all, so the circle
  // stays round.
  knob->gameObject()->AddComponent<engine::ui::Image>(ShapeSprite(engine::Shape::Circle), handle);
  slider->handleRect = knob;
  return slider;
}

}  // namespace scenes::ui
