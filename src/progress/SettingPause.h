#pragma once
#include "platform/core/Behaviour.h"

// The pause panel's settings: the sound switch. `sound` is not stored: every run starts on.
class SettingPause : public engine::Behaviour {
 public:
  static inline bool sound = true;
};
