#pragma once
#include "platform/core/Behaviour.h"

// Matches the canvas to the screen's height on screens of 9:16 or wider, to its width on
// narrower ones.
class CanvasScalerResizer : public engine::Behaviour {
 public:
  void Start() override;
  // A resized window is matched again at once.
  void Update() override;

 private:
  int screenVersion_ = -1;
};
