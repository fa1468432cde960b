#pragma once
#include <array>

#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

// The confetti of the level-end panel: each child is one confetti sprite that bursts into
// pieces from the top edge of the screen.
class ParticleEndgame : public engine::Behaviour {
 public:
  static inline ParticleEndgame* instance = nullptr;
  engine::SpritePtr blue, green, lightYellow, purple, red, yellow, orange, pink;
  // Markers at the top, right and left edges of the screen.
  engine::Transform* resizingHelperT = nullptr;
  engine::Transform* resizingHelperR = nullptr;
  engine::Transform* resizingHelperL = nullptr;
  engine::GameObject* wallR = nullptr;
  engine::GameObject* wallL = nullptr;
  // How the thrown pieces drift: drag slows the burst to a float, gravity pulls them down
  // slowly. Scene values.
  float pieceDrag = 3.f;
  float pieceGravityScale = 0.3f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Doitsthing();
  void Explode();

 private:
  std::array<engine::SpritePtr*, 8> colours();
};
