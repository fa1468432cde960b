#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class Camera;
}

// Keeps the playfield's width on screens narrower than 9:16 by growing the camera's height.
class AutoResize : public engine::Behaviour {
 public:
  engine::Camera* camera = nullptr;
  float expectedFieldWidth = 5;  // half-width of the view that must stay visible

  void Awake() override;
  void Adjust();

 private:
  engine::Coroutine Repeat();
  engine::Coroutine CancelLater();
  bool repeating_ = false;
};
