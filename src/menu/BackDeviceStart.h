#pragma once
#include "platform/core/Behaviour.h"

// The device back key in the menu scene (Escape on the desktop): it opens and closes the quit
// confirmation, hides the cross-promotion view after the more-games button, and otherwise
// closes the window in front (the rating prompt and the redirect pop-up first). A second press
// within 0.5 s is ignored.
class BackDeviceStart : public engine::Behaviour {
 public:
  static constexpr int kNothingOpen = 0;
  static constexpr int kQuitOpen = 1;
  static constexpr int kMoreGames = 2;  // the more-games button was used
  static constexpr float kGuardSeconds = 0.5f;
  static inline int status = kNothingOpen;
  bool canClose = true;

  void Awake() override;
  void Update() override;

 private:
  engine::Coroutine ReopenAfterGuard();
};
