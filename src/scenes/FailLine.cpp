#include "scenes/FailLine.h"

#include "pieces/CheckGameEndFail.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/LevelLayout.h"

namespace scenes {
namespace {
// Thin enough that a block in the bottom row stays clear of it, and only a block pushed one
// step further down reaches it.
constexpr float kBandHeight = 0.2f;
constexpr unsigned kMarkColour = 0xFF4D5E;
constexpr float kMarkAlpha = 1.f;
constexpr float kDotPitch = 0.22f;  // world units from one dot of the mark to the next
}  // namespace

void BuildFailLine(engine::Transform* parent) {
  using namespace layout;
  engine::GameObject* line = engine::GameObject::Create("FailLine", parent);
  line->SetLayer(kLayerFailLine);
  line->transform()->SetLocalPosition({0, kFailLineY, 0});
  auto* band = line->AddComponent<engine::BoxCollider2D>();
  band->SetSize({2 * kBoardHalfWidth - 0.2f, kBandHeight});
  band->SetIsTrigger(true);
  line->AddComponent<CheckGameEndFail>();

  engine::GameObject* mark = engine::GameObject::Create("Mark", line->transform());
  auto dot = engine::Sprite::Create(engine::Shape::Dot, kDotPitch * 100, 100);
  auto* r = mark->AddComponent<engine::SpriteRenderer>(dot, engine::Color::Hex(kMarkColour, kMarkAlpha));
  r->drawMode = engine::SpriteRenderer::DrawMode::Tiled;
  r->size = {2 * kBoardHalfWidth, kDotPitch};
  r->sortingLayerName = kSortBoard;
  r->sortingOrder = -2;  // under the blocks and the warning
}

}  // namespace scenes
