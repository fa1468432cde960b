#pragma once
#include <string>

#include "platform/core/Behaviour.h"

// A pop-up that sends the player to another app's store page.
class Redirect : public engine::Behaviour {
 public:
  // The store link's scheme; the promoted app's package id follows it.
  static constexpr const char* kStoreScheme = "market://details?id=";
  static inline Redirect* instance = nullptr;
  bool show = false;  // open the pop-up when the object starts
  std::string gameURL;
  engine::GameObject* redirectPopUp = nullptr;

  // Above its siblings and shown: what `show` does at the start, for whoever else opens it.
  void Open();
  void Click();
  // The pop-up's close control.
  void Close();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
