#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Fadable.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

// A polyline through `positions` (world points, or points of the object when useWorldSpace
// is false). Drawn as a soft-edged band, or, with a sprite and Tile mode, as a row of that
// sprite every `tileLength` world units (a dotted aiming line).
class LineRenderer : public Renderer, public Fadable {
 public:
  enum class TextureMode { Stretch, Tile };

  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  SpritePtr sprite;  // used in Tile mode
  TextureMode textureMode = TextureMode::Stretch;
  float tileLength = 0.3f;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n);
  Vector3 GetPosition(int i) const;
  void SetPosition(int i, Vector3 p);  // out of range: ignored with a log line
  void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }

  float alpha() const override { return startColor.a; }
  void SetAlpha(float a) override { startColor.a = endColor.a = a; }

  void Render(RenderContext& ctx, const Affine2D& localToPixels) override;

 private:
  std::vector<Vector3> positions_ = {{0, 0, 0}, {0, 0, 0}};
  std::vector<Vector2> scratch_;
};

}  // namespace engine
