#pragma once
#include "platform/core/Behaviour.h"

// A developer's tool: when its scene starts it erases all progress in both stores, for
// good. Put it in a scene only to start over as a fresh installation.
class DeletePrefs : public engine::Behaviour {
 public:
  void Start() override;
};
