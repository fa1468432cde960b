/*
 * Turns shape ids into pictures, names and drawing facts from two sources: a fixed table indexed
 * by id, and recipes added through RegisterShape. Both meet in one catalogue, which also keeps the
 * sorted list that AllShapes hands out. DrawShape checks the id and the size, then lets either the
 * recipe or the built-in Draw paint a canvas. A shape has to be registered before it is drawn or
 * looked up.
 */
#include "platform/render/ShapeArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/DistanceField.h"
#include "platform/render/ShapeCanvas.h"

// The engine's own few shapes (its ad cards and toast draw them), and the catalogue of every
// shape the game registered.

namespace engine {
namespace {
using namespace sdf;

constexpr float kPanelCorner = 0.2f;
constexpr float kPillCorner = 0.4f;

void Draw(ShapeCanvas& c, Shape s) {
  const float m = c.Px();  // the transparent margin of canvas-filling shapes
  switch (s.id()) {
    case Shape::Panel.id():
      c.Fill([m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m}, kPanelCorner); }, kWhite);
      return;
    case Shape::Pill.id():
      c.Fill([m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m}, kPillCorner); }, kWhite);
      return;
    case Shape::Circle.id():
      c.Fill([m](V2 p) { return SdCircle(p, kCentre, 0.5f - m); }, kWhite);
      return;
    case Shape::IconClose.id():
      c.Fill(
          [](V2 p) {
            // The smaller of two distances is the union of the strokes: a point is inside the
            // cross when it is inside either one.
            return std::min(SdSegment(p, {0.26f, 0.26f}, {0.74f, 0.74f}, 0.055f),
                            SdSegment(p, {0.26f, 0.74f}, {0.74f, 0.26f}, 0.055f));
          },
          kWhite);
      return;
  }
}

struct Entry {
  Shape shape;
  const char* name;
};
constexpr std::array kShapes{
    Entry{Shape::Panel, "panel"},
    Entry{Shape::Pill, "pill"},
    Entry{Shape::Circle, "circle"},
    Entry{Shape::IconClose, "icon_close"},
};

// BuiltIn and ShapeName use the id as an index, so entry i must have id i. The size check ties the
// table to IconClose as the last id (3 + 1 = 4 entries); a shape declared after it has to replace
// it here.
constexpr bool TableInOrder() {
  for (size_t i = 0; i < kShapes.size(); ++i)
    if (kShapes[i].shape.id() != i) return false;
  return kShapes.size() == Shape::IconClose.id() + 1u && kShapes.size() <= Shape::kFirstGameId;
}
static_assert(TableInOrder(), "kShapes must list every Shape in declaration order");

bool BuiltIn(Shape s) { return s.id() < kShapes.size(); }

struct Catalogue {
  std::map<Shape, ShapeRecipe> game;
  std::vector<Shape> all;
};
Catalogue& Cat() {
  // Built on the first call, so registering from another file's static initialiser works whatever
  // the initialisation order.
  static Catalogue c = [] {
    Catalogue n;
    for (const Entry& e : kShapes) n.all.push_back(e.shape);
    return n;
  }();
  return c;
}
const ShapeRecipe* GameRecipe(Shape s) {
  const auto& game = Cat().game;
  auto it = game.find(s);
  return it == game.end() ? nullptr : &it->second;
}

}  // namespace

void RegisterShape(Shape shape, const ShapeRecipe& recipe) {
  // The null name test must come before ShapeFromName, which makes a string_view of it.
  if (shape.id() < Shape::kFirstGameId || !recipe.name || !recipe.draw || GameRecipe(shape) ||
      ShapeFromName(recipe.name)) {
    Log::Write(std::string("ShapeArt: cannot register shape ") + (recipe.name ? recipe.name : "(no name)") +
               " as " + std::to_string(shape.id()) + ": its id or name is taken, or it is not the game's");
    return;
  }
  Catalogue& c = Cat();
  // The recipe is copied but its name is only a pointer, so that text must outlive the catalogue.
  c.game.emplace(shape, recipe);
  // Keeps the list sorted by id: 300 registered before 256 still ends as 0, 1, 2, 3, 256, 300.
  // Growing the vector can invalidate spans AllShapes returned earlier.
  c.all.insert(std::upper_bound(c.all.begin(), c.all.end(), shape), shape);
}

std::span<const Shape> AllShapes() { return Cat().all; }

Image DrawShape(Shape s, int pixels) {
  const ShapeRecipe* recipe = GameRecipe(s);
  if (!BuiltIn(s) && !recipe) {
    Log::Write("ShapeArt: unknown shape " + std::to_string(s.id()));
    return {};
  }
  if (pixels < 1 || pixels > kMaxShapePixels) {
    Log::Write(std::string("ShapeArt: ") + ShapeName(s) + " asked at " + std::to_string(pixels) +
               " px; sizes run from 1 to " + std::to_string(kMaxShapePixels));
    return {};
  }
  ShapeCanvas canvas(pixels);
  if (recipe)
    recipe->draw(canvas, s);
  else
    Draw(canvas, s);
  return canvas.Finish();
}

const char* ShapeName(Shape s) {
  if (BuiltIn(s)) return kShapes[s.id()].name;
  const ShapeRecipe* recipe = GameRecipe(s);
  return recipe ? recipe->name : "unknown";
}

std::optional<Shape> ShapeFromName(std::string_view name) {
  for (const Entry& e : kShapes)
    if (name == e.name) return e.shape;
  for (const auto& [shape, recipe] : Cat().game)
    if (name == recipe.name) return shape;
  return std::nullopt;
}

float NineSliceBorder(Shape s) {
  if (const ShapeRecipe* recipe = GameRecipe(s)) return recipe->nineSliceBorder;
  // Corner plus the one-pixel margin: at 20 px that is 0.2 + 0.05 = 0.25, and 0.4 + 0.05 = 0.45
  // for the pill. Change these together with the corner constants.
  if (s == Shape::Panel) return 0.25f;
  if (s == Shape::Pill) return 0.45f;
  return 0;
}

bool IsTintable(Shape s) {
  if (const ShapeRecipe* recipe = GameRecipe(s)) return recipe->tintable;
  return true;
}

}  // namespace engine
