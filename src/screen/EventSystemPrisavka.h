#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class EventSystem;
}

// Holds the scene's UI event system so a panel can drop a touch in progress.
class EventSystemPrisavka : public engine::Behaviour {
 public:
  static inline EventSystemPrisavka* instance = nullptr;
  engine::EventSystem* eventSys = nullptr;
  void Awake() override;
  void OnDestroy() override;
  // Switches the event system off and on again: any touch in progress is dropped.
  void Restart();
};
