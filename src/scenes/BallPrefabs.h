#pragma once
#include "common/BallSizes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

namespace scenes {

// The ball of one size: the sprite shared by the template and the ball pictures.
struct BallSizeArt {
  engine::SpritePtr sprite;
  engine::Prefab prefab;
};
BallSizeArt MakeBallSize(const BallSize& size);
// World units per second a launched ball flies at (force); the volley crosses the board in
// about half a second.
inline constexpr float kBallForce = 22.f;

}  // namespace scenes
