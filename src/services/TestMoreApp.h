#pragma once
#include "platform/core/Behaviour.h"

// A test bench for the promotion window. Its back key quits the app, so no shipped scene holds it.
class TestMoreApp : public engine::Behaviour {
 public:
  static inline bool isShowedMoreAppInHome = false;
  engine::GameObject* moreAppView = nullptr;

  void ShowMoreApp();
  void Update() override;
};
