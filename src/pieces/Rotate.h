#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

// Turns a decoration about its vertical axis, 100 degrees a second. The board is flat, so the
// turn shows as the width following the cosine of the angle (the back shows mirrored), as a
// coin seen from the front.
class Rotate : public engine::Behaviour {
 public:
  engine::Vector3 angle;  // degrees about x, y and z

  void Start() override;
  void Update() override;

 private:
  engine::Vector3 restScale_{1, 1, 1};
};
