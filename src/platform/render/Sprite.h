#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/core/Vector.h"
#include "platform/render/ShapeArt.h"

namespace engine {

class Texture;

// Border of a 9-slice in sprite pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A picture with a size in world units. Shape sprites are drawn by code at whatever resolution
// the screen needs when they are drawn; picture sprites wrap a fixed texture (pictures from
// the network). Sprites are shared: renderers hold them by SpritePtr.
class Sprite {
 public:
  // A shape, `pixels` sprite pixels on a side, `pixelsPerUnit` of them per world unit (so
  // Create(Shape::Panel, 100, 100) is one world unit square). Shapes that can be 9-sliced
  // come with their border.
  static std::shared_ptr<Sprite> Create(Shape shape, float pixels = 100, float pixelsPerUnit = 100);
  // A fixed picture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
  // A part of another sprite's picture: uv rectangle (0..1, origin bottom left) and its size
  // in sprite pixels; pieces of a shattered sprite use these.
  static std::shared_ptr<Sprite> Part(const Sprite& of, Vector2 uvMin, Vector2 uvMax);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  std::optional<Shape> shape() const { return shape_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in sprite pixels and in world units.
  Vector2 rectSize() const { return rectSize_; }
  Vector2 worldSize() const { return rectSize_ / pixelsPerUnit_; }
  // Size in sprite pixels of the whole picture the uv rectangle lies in.
  Vector2 sourceSize() const { return sourceSize_; }
  // 0..1 of the rectangle; (0.5, 0.5) is the centre (every shape's default).
  Vector2 pivot = {0.5f, 0.5f};
  SpriteBorder border;
  // uv rectangle of the picture this sprite covers (0..1, origin bottom left).
  Vector2 uvMin = {0, 0}, uvMax = {1, 1};
  // Tinting colours the shape (false for the gold star and the diamond).
  bool tintable() const { return tintable_; }

 private:
  Sprite() = default;
  std::string name_;
  std::optional<Shape> shape_;
  std::shared_ptr<Texture> texture_;
  float pixelsPerUnit_ = 100;
  Vector2 rectSize_{100, 100};
  Vector2 sourceSize_{100, 100};
  bool tintable_ = true;
};

using SpritePtr = std::shared_ptr<Sprite>;

// Fields holding sprites read as the sprite's name; a shape name sets a fresh shape sprite.
Value ToValue(const SpritePtr& s);
bool FromValue(const Value& v, SpritePtr& out);

}  // namespace engine
