#pragma once
#include "platform/core/Behaviour.h"

// The cross-promotion controller. The window and its feed arrive with the cross-promotion work; until then a request is only recorded.
class MoreAppController : public engine::Behaviour {
 public:
  static inline MoreAppController* instance = nullptr;
  int requests = 0;  // calls so far, for tests and the driver
  void ShowSmartMoreApp();
  void Awake() override;
  void OnDestroy() override;
};
