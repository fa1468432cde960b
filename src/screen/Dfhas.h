#pragma once
#include "platform/core/Behaviour.h"

namespace engine::ui {
class Button;
}

// A tap guard: its button ignores taps for a moment each time it appears, so the tap that
// opened a panel cannot also press the button beneath the finger.
class Dfhas : public engine::Behaviour {
 public:
  static constexpr float kGuardSeconds = 0.7f;
  engine::ui::Button* button = nullptr;  // the button on this object when left null

  void OnEnable() override;

 private:
  engine::Coroutine Release();
};
