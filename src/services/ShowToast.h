#pragma once
#include <string>

#include "platform/core/Behaviour.h"

// Hands a short message to the system's toast.
class ShowToast : public engine::Behaviour {
 public:
  static inline ShowToast* Instance = nullptr;
  std::string toastString;
  void showToastOnUiThread(std::string text);
  // Through the registered object when there is one; a scene without it still shows the toast.
  static void Show(const std::string& text);
  void Awake() override;
  void OnDestroy() override;
};
