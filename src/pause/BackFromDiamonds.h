#pragma once
#include "platform/core/Behaviour.h"

namespace engine::ui {
class Text;
}

// The pause panel's get-diamonds panel: the balance and the shop's video offer.
class BackFromDiamonds : public engine::Behaviour {
 public:
  engine::ui::Text* txtDiamonds = nullptr;  // the balance, shown when the panel opens
  engine::GameObject* offers = nullptr;

  void OnEnable() override;
  void ButNo();
  void ShowBalance();
  // The shop's video for diamonds, by the same steps.
  void WatchAdsForDiamonds();

 private:
  engine::Subscription balance_;
};
