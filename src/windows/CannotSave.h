#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace engine::ui {
class Text;
}

// A short notice, once a run, when the device will not keep what the player does: a data
// folder that refuses writes (the progress shown is real, nothing new is saved) or a save that
// failed (a full disk: the game keeps trying at every later save).
class CannotSave : public engine::Behaviour {
 public:
  static inline CannotSave* instance = nullptr;
  static inline bool told = false;  // closed by the player this run
  bool shown = false;               // up now (opening or open)
  engine::GameObject* window = nullptr;
  engine::ui::Text* detail = nullptr;
  std::string readOnlyMessage;  // scene values
  std::string diskFullMessage;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void OpenWindow();
  void CloseWindow();

 private:
  void Tell();
  engine::Subscription saveFailed_;
};
