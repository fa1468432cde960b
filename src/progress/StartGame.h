#pragma once
#include "platform/core/Behaviour.h"

// The menu scene's controller.
class StartGame : public engine::Behaviour {
 public:
  static inline StartGame* instance = nullptr;
  engine::GameObject* panelOutGame = nullptr;
  engine::GameObject* panelLoading = nullptr;

  void Awake() override;
  void OnDestroy() override;
  // Button sound only; the scene binds what else the button does.
  void ButtonClassic();
  // The classic play: the highest unlocked level, through the scene loader.
  void PlayHighestLevel();
};
