#pragma once
#include "platform/core/Behaviour.h"

// Matches the canvas to the screen's height on screens of 9:16 or wider, to its width on
// narrower ones.
class CanvasScalerResizer : public engine::Behaviour {
 public:
  void Start() override;
  // A resized window is matched again at once, and a canvas that started without a camera once
  // there is one.
  void Update() override;

 private:
  int screenVersion_ = -1;
};
