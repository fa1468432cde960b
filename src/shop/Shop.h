#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class Text;
}

// The shop window of the menu: the balance, the video for diamonds and the daily reward.
class Shop : public engine::Behaviour {
 public:
  static inline Shop* instance = nullptr;
  static constexpr int kVideoReward = 5;
  // The column of buttons in the scrolling content: gap between them and around them.
  static constexpr float kButtonGap = 40;

  engine::GameObject* shop = nullptr;
  engine::ui::Text* diamondsLeft = nullptr;
  engine::GameObject* diamondsWatchButton = nullptr;
  engine::GameObject* diamondsRewardButton = nullptr;
  engine::RectTransform* content = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // The shop's balance label shows the wallet's balance (told of every change).
  void UpdateUses();
  void UpdatePlacement();
  void OpenShop();
  void CloseShop();
  void WatchAdsForDiamonds();

  // "You have N" for the balance now.
  static std::string BalanceText();

 private:
  engine::Subscription balance_, shopAsked_, closed_;
};
