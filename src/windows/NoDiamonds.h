#pragma once
#include "platform/core/Behaviour.h"

// The window that opens whenever a price is above the balance, with the way to the shop.
class NoDiamonds : public engine::Behaviour {
 public:
  static inline NoDiamonds* instance = nullptr;
  engine::GameObject* window = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void OpenWindow();
  void CloseWindow();
  // Closes this window and asks for the shop (`shopAsked`, which the shop answers).
  void OpenShopF();
  static inline engine::Event<> shopAsked;

 private:
  // The unlock or power-ups window this one was opened over goes back to the front; with
  // neither, the dim panel goes.
  void ReturnToWindowBelow();
  engine::Subscription short_;
};
