#pragma once
#include "platform/core/Behaviour.h"

// The window that opens whenever an action needs the network and the device has none.
class NoInternet : public engine::Behaviour {
 public:
  static inline NoInternet* instance = nullptr;
  engine::GameObject* window = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void OpenWindow();
  // Also closes the ball window and the shop the action came from.
  void CloseWindow();
};
