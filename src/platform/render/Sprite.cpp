/*
 * Builds sprites from a shape, from a texture or as a cut-out of another sprite, and converts them
 * to and from values by name. A shape sprite stores no texture, just its shape and size; a texture
 * sprite takes its size from the picture.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(Shape shape, float pixels, float pixelsPerUnit) {
  auto s = std::shared_ptr<Sprite>(new Sprite());
  s->shape_ = shape;
  s->name_ = ShapeName(shape);
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->rectSize_ = {std::max(pixels, 1.f), std::max(pixels, 1.f)};
  s->sourceSize_ = s->rectSize_;
  // NineSliceBorder gives a fraction of the side, so the border grows with the requested size.
  const float b = NineSliceBorder(shape) * s->rectSize_.x;
  if (b > 0) s->border = {b, b, b, b};
  s->tintable_ = IsTintable(shape);
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  auto s = std::shared_ptr<Sprite>(new Sprite());
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  if (texture && texture->width() > 0) {
    s->rectSize_ = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->sourceSize_ = s->rectSize_;
  } else {
    Log::Write("Sprite: made from an empty picture");
  }
  s->texture_ = std::move(texture);
  s->name_ = "picture";
  return s;
}

// Nested parts compose: u 0.5..1 of a part that covers 0.5..1 becomes 0.75..1 of the picture.
// sourceSize_ stays that of the whole picture, because the uv rectangle still refers to it.
std::shared_ptr<Sprite> Sprite::Part(const Sprite& of, Vector2 uvMin, Vector2 uvMax) {
  auto s = std::shared_ptr<Sprite>(new Sprite(of));
  const Vector2 span = of.uvMax - of.uvMin;
  s->uvMin = {of.uvMin.x + span.x * uvMin.x, of.uvMin.y + span.y * uvMin.y};
  s->uvMax = {of.uvMin.x + span.x * uvMax.x, of.uvMin.y + span.y * uvMax.y};
  s->rectSize_ = {of.rectSize_.x * (uvMax.x - uvMin.x), of.rectSize_.y * (uvMax.y - uvMin.y)};
  s->border = {};
  s->pivot = {0.5f, 0.5f};
  return s;
}

Value ToValue(const SpritePtr& s) { return s ? Value(s->name()) : Value(); }

// Null clears the sprite and counts as success; on failure `out` keeps its old value.
bool FromValue(const Value& v, SpritePtr& out) {
  if (v.isNull()) {
    out = nullptr;
    return true;
  }
  if (!v.isString()) return false;
  auto shape = ShapeFromName(v.asString());
  if (!shape) return false;
  out = Sprite::Create(*shape);
  return true;
}

}  // namespace engine
