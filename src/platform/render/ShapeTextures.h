#pragma once
#include <cstdint>
#include <memory>

#include "platform/render/ShapeArt.h"

namespace engine {

class Texture;

// The game's shapes as textures, drawn at the size they appear on screen (rounded up in
// steps of about 6 %, so a few sizes serve everything and nothing is scaled up).
class ShapeTextures {
 public:
  static const std::shared_ptr<Texture>& Get(Shape shape, float pixels);
  static int QuantisedSize(float pixels);
  static void Clear();
  static size_t bytes();
};

}  // namespace engine
