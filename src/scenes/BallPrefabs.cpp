#include "scenes/BallPrefabs.h"

#include <cstring>

#include "pieces/BallControll.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/LevelLayout.h"

namespace scenes {
namespace {
float RadiusOf(const char* size) {
  struct Entry {
    const char* name;
    float radius;
  };
  static constexpr Entry kRadii[] = {{"XS", 0.07f}, {"S", 0.14f}, {"M", 0.19f}, {"L", 0.225f}, {"XL", 0.28f}};
  for (const Entry& e : kRadii)
    if (!std::strcmp(e.name, size)) return e.radius;
  return 0.19f;
}
}  // namespace

BallSizeArt MakeBallSize(const char* size) {
  const float radius = RadiusOf(size);
  BallSizeArt art;
  // 100 sprite pixels a unit: the sprite is the ball's diameter.
  art.sprite = engine::Sprite::Create(engine::Shape::Ball, 2 * radius * 100.f, 100.f);
  art.sprite->SetName(std::string("ball_") + size);
  engine::SpritePtr sprite = art.sprite;
  art.prefab = {std::string("ball") + size, [sprite, radius](engine::GameObject& g) {
                  g.SetTag("ball");
                  g.SetLayer(layout::kLayerBall);
                  auto* body = g.AddComponent<engine::Rigidbody2D>();
                  body->SetBodyType(engine::RigidbodyType2D::Swept);
                  body->SetGravityScale(0);
                  auto* collider = g.AddComponent<engine::CircleCollider2D>();
                  collider->SetRadius(radius);
                  auto* r = g.AddComponent<engine::SpriteRenderer>(sprite);
                  r->sortingLayerName = layout::kSortBalls;
                  auto* ball = g.AddComponent<BallControll>();
                  ball->force = kBallForce;
                  ball->rgb = body;
                  ball->circleBox = collider;
                }};
  return art;
}

}  // namespace scenes
