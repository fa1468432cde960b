#pragma once
#include "platform/core/Behaviour.h"

// The level scene's power-ups window: extra balls for the volley being aimed, for diamonds.
class OpenPowerupsWindow : public engine::Behaviour {
 public:
  static inline OpenPowerupsWindow* instance = nullptr;
  engine::GameObject* window = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void OpenWindow();
  void CloseWindow();
  void Buy();

 private:
  bool sold_ = false;  // since the window opened
};
