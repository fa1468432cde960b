/*
 * Serves shape textures from one process-wide cache keyed by shape id and rounded side length. Get
 * rounds the requested size first, so nearby sizes share an entry, and gives the cache a callback
 * that draws the shape at that side.
 */
#include "platform/render/ShapeTextures.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/RenderPass.h"
#include "platform/render/TextureCache.h"

namespace engine {
namespace {
constexpr size_t kBudget = 96u << 20;
struct State {
  TextureCache<std::pair<int, int>> cache{kBudget};
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int ShapeTextures::QuantisedSize(float pixels) {
  int n = static_cast<int>(std::ceil(std::isfinite(pixels) ? pixels : 8.f));
  n = std::clamp(n, 8, kMaxShapePixels);
  int top = 1;
  while (top * 2 <= n) top *= 2;
  // The step is a sixteenth of the power of two at or below n, but at least 4: 300 gives top 256,
  // step 16 and side 304.
  const int step = std::max(4, top / 16);
  return std::min((n + step - 1) / step * step, kMaxShapePixels);
}

const std::shared_ptr<Texture>& ShapeTextures::Get(Shape shape, float pixels) {
  const int side = QuantisedSize(pixels);
  return S().cache.Get({static_cast<int>(shape.id()), side}, RenderPass::current(),
                       [&] { return DrawShape(shape, side); });
}

void ShapeTextures::Clear() { S().cache.Clear(); }
size_t ShapeTextures::bytes() { return S().cache.bytes(); }

}  // namespace engine
