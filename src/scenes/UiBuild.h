#pragma once
#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeArt.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextOptions.h"

namespace engine {
class RectTransform;
class Behaviour;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

// Small builders for the scenes' interface: positions and sizes in canvas units (the canvas is
// 1080 x 1920), anchored to a point of the parent's box.
namespace scenes::ui {

struct Anchor {
  float x = 0.5f, y = 0.5f;
};
inline constexpr Anchor kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
inline constexpr Anchor kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

// The root canvas of a scene (screen overlay, 1080 x 1920 reference, width-or-height match).
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// An empty element.
engine::RectTransform* Element(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                               engine::Vector2 size, Anchor anchor = kCentre);
// An element filling its parent.
engine::RectTransform* Fill(engine::Transform* parent, const std::string& name);
engine::ui::Image* Picture(engine::Transform* parent, const std::string& name, engine::Shape shape,
                           engine::Vector2 pos, engine::Vector2 size, engine::Color color,
                           Anchor anchor = kCentre);
engine::ui::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                         engine::Vector2 size, engine::Color color, Anchor anchor = kCentre);
engine::ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                        int fontSize, engine::Vector2 pos, engine::Vector2 size,
                        engine::Color color = engine::Color::white(), Anchor anchor = kCentre,
                        engine::FontStyle style = engine::FontStyle::Bold);
// A rounded button with an optional icon and caption, bound to `op` of `target` by name.
engine::ui::Button* MakeButton(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                               engine::Vector2 size, engine::Color color, engine::Behaviour* target,
                               const std::string& op, const std::string& caption = "",
                               std::optional<engine::Shape> icon = std::nullopt, Anchor anchor = kCentre);
// A horizontal slider with a track, a fill and a round handle.
engine::ui::Slider* MakeSlider(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                               engine::Vector2 size, engine::Color track, engine::Color handle,
                               Anchor anchor = kCentre);
// A shape drawn in a colour of its own, for images whose tint the game sets to white.
engine::SpritePtr TintedSprite(engine::Shape shape, engine::Color color);
// The shared shape sprites the interface draws with.
engine::SpritePtr ShapeSprite(engine::Shape shape);

}  // namespace scenes::ui
