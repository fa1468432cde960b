#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color32.h"

// The app's first-run set-up. Lives for the whole run; only the first copy stays. When its
// scene starts on a fresh installation it makes white the owned ball colour in use and
// marks the set-up done, so later runs keep the player's choices.
class Bootrap : public engine::Behaviour {
 public:
  static Bootrap* instance;

  static constexpr engine::Color32 kWhite{255, 255, 255, 255};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
