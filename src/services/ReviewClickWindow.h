#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"

// The store-rating prompt: opened once by a level start from level 5 on and by the menu's rate
// button. Its closing asks for an interstitial a second later.
class ReviewClickWindow : public engine::Behaviour {
 public:
  static inline ReviewClickWindow* instance = nullptr;
  static constexpr float kInterstitialDelay = 1.0f;
  engine::GameObject* panel = nullptr;  // the prompt window, shown while active

  void Open();
  void Close();
  engine::Coroutine Show();

  void Awake() override;
  void OnDestroy() override;
};
