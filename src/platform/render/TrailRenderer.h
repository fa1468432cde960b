#pragma once
#include <array>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Renderer.h"

namespace engine {

class SpriteRenderer;

// A fading tail behind a moving object: where it stood over the last `time` seconds of game
// time, drawn as one strip that narrows and fades to nothing. It notes the object's place only
// when a frame is drawn, so a run without a screen pays nothing and play never sees it. A jump
// (a pooled object placed somewhere else) starts the tail afresh, as does switching it on.
class TrailRenderer : public Renderer {
 public:
  float time = 0.08f;  // seconds of path the tail covers
  float width = 0.3f;  // world units at the head; 0 at the end
  Color color = Color::white();
  // When set, the tail takes this renderer's colour (its own alpha stays) and its sprite's width.
  SpriteRenderer* follow = nullptr;
  float jumpDistance = 3;  // world units between two frames that count as a jump

  void Clear() { count_ = 0; }
  int pointCount() const { return count_; }

  void OnEnable() override { Clear(); }
  void Render(RenderContext& ctx, const Affine2D& localToPixels) override;

 private:
  static constexpr int kMaxPoints = 12;
  struct Point {
    Vector2 at;
    float t = 0;
  };
  std::array<Point, kMaxPoints> points_{};  // oldest first
  int count_ = 0;
  void Note(Vector2 at, float now);
};

}  // namespace engine
