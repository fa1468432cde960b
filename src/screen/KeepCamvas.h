#pragma once
#include "platform/core/Behaviour.h"

// Keeps a canvas across scene changes. Only its first copy stays: the copy a later scene
// builds goes at once.
class KeepCamvas : public engine::Behaviour {
 public:
  engine::GameObject* canvas = nullptr;  // its own object when not set

  void Awake() override;
  void OnDestroy() override;
};
