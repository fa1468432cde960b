/*
 * Puts a thin trigger band with a CheckGameEndFail across the board at the fail line's height, and
 * a dotted line on a child object to show where it is.
 */
#include "scenes/FailLine.h"

#include "common/GameLayers.h"
#include "common/Palette.h"
#include "pieces/CheckGameEndFail.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "scenes/LevelLayout.h"
#include "scenes/UiBuild.h"

namespace scenes {
namespace {
// Thin, so that only a block that has come down to the line reaches it, never one a step above.
constexpr float kBandHeight = 0.2f;
constexpr float kMarkAlpha = 0.45f;
constexpr float kMarkWidth = 0.1f;
constexpr float kDotPitch = 0.24f;
}  // namespace

void BuildFailLine(engine::Transform* parent) {
  using namespace layout;
  engine::GameObject* line = engine::GameObject::Create("FailLine", parent);
  line->SetLayer(layers::kFailLine);
  line->transform()->SetLocalPosition({0, kFailLineY, 0});
  auto* band = line->AddComponent<engine::BoxCollider2D>();
  // The band stops 0.1 short of the board's edge on each side.
  band->SetSize({2 * kBoardHalfWidth - 0.2f, kBandHeight});
  band->SetIsTrigger(true);
  line->AddComponent<CheckGameEndFail>();

  engine::GameObject* mark = engine::GameObject::Create("Mark", line->transform());
  auto* dots = mark->AddComponent<engine::LineRenderer>();
  // With positions in the Mark's own space, y 0 is the fail line itself and the dots move with the
  // parent.
  dots->useWorldSpace = false;
  // Both ends are drawn in by half a tile, 0.12, so the line stays inside the board's width.
  dots->SetPositions({{-kBoardHalfWidth + kDotPitch / 2, 0, 0}, {kBoardHalfWidth - kDotPitch / 2, 0, 0}});
  dots->SetWidth(kMarkWidth);
  dots->SetColor(engine::Color::Hex(palette::kFailMark, kMarkAlpha));
  dots->sprite = ui::ShapeSprite(engine::Shape::Circle);
  dots->textureMode = engine::LineRenderer::TextureMode::Tile;
  dots->tileLength = kDotPitch;
  dots->sortingLayerName = kSortBoard;
  dots->sortingOrder = -2;  // under the blocks and the warning
}

}  // namespace scenes
