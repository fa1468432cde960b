#pragma once
#include "platform/core/Behaviour.h"

namespace engine::ui {
class Image;
}

// The quit confirmation, with a dim backdrop of its own.
class OutGame : public engine::Behaviour {
 public:
  engine::ui::Image* panel = nullptr;  // the backdrop

  void OnEnable() override;
  void OnDestroy() override;

  void ButtonYes();
  void ButtonNo();
  void FadeIn();
  void FadeOut();
  void Quitt();

 private:
  engine::Coroutine DeactivateLater(engine::GameObject* target);
};
