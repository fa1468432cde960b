#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class Camera;
}

// A short, small shake of what the level camera draws when a bomb or a laser fires. It moves
// only the picture (the camera's draw offset): aiming, touches and play never see it. Its path
// is a fixed wobble, not a random draw, so a seeded run stays the same run.
class ScreenShake : public engine::Behaviour {
 public:
  static inline ScreenShake* instance = nullptr;
  engine::Camera* camera = nullptr;

  static constexpr float kBomb = 0.12f;  // world units at the start of a bomb's shake
  static constexpr float kLaser = 0.06f;
  static constexpr float kSeconds = 0.22f;

  // Shakes the level's camera, if there is one. A kick at least as strong as what is left of
  // the shake starts it again; a weaker one changes nothing.
  static void Kick(float amplitude);
  float amplitude() const { return amplitude_; }

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void Update() override;

 private:
  float amplitude_ = 0;
  float t_ = 0;
};
