#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

// A panel that slides 500 units to the left when it appears and, on Move(), slides back and
// then hides `panelSetting`.
class PanelSettingMove : public engine::Behaviour {
 public:
  static constexpr float kDistance = 500;
  static constexpr float kSpeed = 800;  // units per second of game time

  engine::Vector3 posStart, target;
  engine::GameObject* panelSetting = nullptr;

  void OnEnable() override;
  void Update() override;
  void Move();

 private:
  enum class Phase { Still, Out, Back, Arrived };
  Phase phase_ = Phase::Still;
};
