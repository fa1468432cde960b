#pragma once
#include "platform/core/Behaviour.h"

// A short notice, once a run, when the device will not keep anything the player does (a
// read-only data folder): the progress shown is real, but nothing new is saved.
class CannotSave : public engine::Behaviour {
 public:
  static inline CannotSave* instance = nullptr;
  static inline bool shown = false;  // closed by the player this run
  engine::GameObject* window = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OpenWindow();
  void CloseWindow();
};
