#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

namespace engine::ui {
class TouchPad;
}

// A camera that orbits its target about the vertical axis, steered by an on-screen touch pad:
// it turns by a fixed step each physics step in which the pad's vertical pull changes.
class AdCamera : public engine::Behaviour {
 public:
  static constexpr float kDefaultSpeed = 10;
  static constexpr float kTurnDegrees = 5;
  engine::Transform* target = nullptr;
  engine::ui::TouchPad* touchPad = nullptr;
  float speed = kDefaultSpeed;
  float currentTranslation = 0;  // speed times the pad's vertical pull at the last step
  engine::Vector3 orbitPoint;
  // Heading about the vertical axis in degrees, 0 looking along +z: the engine's transform
  // turns about z only, so the camera keeps its heading here.
  float yaw = 0;

  void Start() override;
  void FixedUpdate() override;
  void LookAtOrbitPoint();
  void TurnAroundOrbitPoint(float degrees);
};
