#pragma once
#include "platform/core/Behaviour.h"

// Asks for an interstitial whenever the app regains the focus, except the return from a level's
// own video.
class CheckAdsFull : public engine::Behaviour {
 public:
  static inline CheckAdsFull* instance = nullptr;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focus) override;
};
