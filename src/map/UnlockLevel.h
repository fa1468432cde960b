#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"

namespace engine::ui {
class Text;
}

// The offer to open the next locked level at once for diamonds.
class UnlockLevel : public engine::Behaviour {
 public:
  static inline UnlockLevel* instance = nullptr;
  static constexpr int kPrice = 75;
  // The content's trip out of the viewport and back, which places every row again.
  static constexpr float kShift = 10000;
  static constexpr float kShiftTime = 0.1f;
  static constexpr float kShiftPause = 0.15f;

  engine::GameObject* window = nullptr;
  engine::ui::Text* txtLevel = nullptr;  // names the level on offer

  void Awake() override;
  void OnDestroy() override;

  void OpenWindow();
  void CloseWindow();
  void OpenShopF();
  void TapButton();

 private:
  engine::Coroutine DoIt();
  bool bought_ = false;  // since the window opened: a second tap on buy pays nothing
};
