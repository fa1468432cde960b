#pragma once
#include "platform/core/Behaviour.h"

namespace engine::ui {
class Text;
}

// The pause panel's get-diamonds panel. Its offers are bound in the scene; `offers` is where
// they go.
class BackFromDiamonds : public engine::Behaviour {
 public:
  engine::ui::Text* txtDiamonds = nullptr;  // the balance, shown when the panel opens
  engine::GameObject* offers = nullptr;

  void OnEnable() override;
  void ButNo();
  void ShowBalance();
};
