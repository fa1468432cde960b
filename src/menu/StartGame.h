#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace engine::ui {
class Text;
}

// The menu scene's controller and the handlers of the menu's buttons.
class StartGame : public engine::Behaviour {
 public:
  static inline StartGame* instance = nullptr;
  engine::GameObject* panelOutGame = nullptr;  // the quit confirmation
  engine::GameObject* panelLoading = nullptr;  // carries the scene loader
  std::string urlMoregame;                     // opened by the more-games button
  engine::GameObject* panelSetting = nullptr;  // the settings panel
  engine::ui::Text* txtDiamonds = nullptr;     // the top bar's balance
  engine::ui::Text* txtClassic = nullptr;      // the play button's caption

  void Awake() override;
  void Start() override;
  // The balance follows every change, whoever made it.
  void OnEnable() override;
  void OnDestroy() override;

  void ButtonShop();
  void ButtonBallCustomization();
  // Asks for the leaderboard view, after the no-internet window when there is no network.
  void OpenLeaderboards();
  void ButtonMoreGame();
  void ButtonRate();
  // Opens the quit confirmation.
  void ButtonOutGame();
  // Button sound only; the scene binds what else these buttons do.
  void ButtonBall();
  void ButtonClassic();

  // Bound in the scene. The play button's action: the highest unlocked level (the last
  // shipped one when the store unlocked past it), through the scene loader.
  void PlayHighestLevel();
  // The ball button's action: the ball window.
  void OpenBallWindow();
  // The settings button: shows the settings panel.
  void ButtonSetting();

 private:
  void ShowBalance(int balance);
  engine::Subscription balance_;
};
