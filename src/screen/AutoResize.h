#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class Camera;
}

// Keeps the playfield's width on screens narrower than 9:16 by growing the camera's height;
// on 9:16 and wider screens the camera keeps the size the scene gave it.
class AutoResize : public engine::Behaviour {
 public:
  engine::Camera* camera = nullptr;
  float expectedFieldWidth = 5;  // half-width of the view that must stay visible

  void Awake() override;
  // A resized window is fitted again at once.
  void Update() override;
  void Adjust();

 private:
  float sceneSize_ = -1;  // the camera's size as the scene set it
  int screenVersion_ = -1;
  engine::Coroutine Repeat();
  engine::Coroutine CancelLater();
  bool repeating_ = false;
};
