#pragma once
#include "platform/core/Behaviour.h"

// Opens the power-ups window of the shop. The shop arrives later; until then a request is only recorded.
class OpenPowerupsWindow : public engine::Behaviour {
 public:
  static inline OpenPowerupsWindow* instance = nullptr;
  int requests = 0;  // calls so far, for tests and the driver
  void OpenWindow();
  void Awake() override;
  void OnDestroy() override;
};
