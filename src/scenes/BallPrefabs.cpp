/*
 * Builds the sprite and the prefab for one ball size. The prefab holds a function that fits out a
 * GameObject with body, collider, sprite, trail and BallControll, so the drawn ball and its
 * collider come from the same radius.
 */
#include "scenes/BallPrefabs.h"

#include "common/GameLayers.h"
#include "pieces/BallControll.h"
#include "pieces/PieceArt.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "scenes/LevelLayout.h"

namespace scenes {
namespace {
constexpr float kTrailSeconds = 0.07f;  // at the volley's speed, a tail of about four ball widths
constexpr float kTrailAlpha = 0.45f;
}  // namespace

BallSizeArt MakeBallSize(const BallSize& size) {
  // A radius of 0.1 makes a sprite of 2 * 0.1 * 100 = 20 pixels, which is 0.2 units across and
  // matches the collider.
  const float radius = size.radius;
  BallSizeArt art;
  // 100 sprite pixels a unit: the sprite is the ball's diameter.
  art.sprite = engine::Sprite::Create(PieceArt::Ball, 2 * radius * 100.f, 100.f);
  art.sprite->SetName(std::string("ball_") + size.name);
  // The function below captures this handle and the radius by value, so it does not depend on art
  // or size still existing when it runs.
  engine::SpritePtr sprite = art.sprite;
  art.prefab = {std::string("ball") + size.name, [sprite, radius](engine::GameObject& g) {
                  g.SetTag("ball");
                  g.SetLayer(layers::kBall);
                  auto* body = g.AddComponent<engine::Rigidbody2D>();
                  body->SetBodyType(engine::RigidbodyType2D::Swept);
                  body->SetGravityScale(0);
                  auto* collider = g.AddComponent<engine::CircleCollider2D>();
                  collider->SetRadius(radius);
                  auto* r = g.AddComponent<engine::SpriteRenderer>(sprite);
                  r->sortingLayerName = layout::kSortBalls;
                  auto* trail = g.AddComponent<engine::TrailRenderer>();
                  // The trail follows the sprite renderer, so that has to be added first.
                  trail->follow = r;
                  trail->time = kTrailSeconds;
                  trail->color = engine::Color(1, 1, 1, kTrailAlpha);
                  trail->sortingLayerName = layout::kSortEffects;
                  // Comes last because it is handed the body and collider made above.
                  auto* ball = g.AddComponent<BallControll>();
                  ball->force = kBallForce;
                  ball->rgb = body;
                  ball->circleBox = collider;
                }};
  return art;
}

}  // namespace scenes
