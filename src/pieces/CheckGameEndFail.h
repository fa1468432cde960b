#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class Collider2D;
}

// The fail line near the floor: a block crossing it offers a continue or, once the level's
// continues are used up, ends the level as lost.
class CheckGameEndFail : public engine::Behaviour {
 public:
  // Continues a level allows; the crossing after the last of them ends the level at once.
  static constexpr int kContinues = 4;

  engine::GameObject* panelContinue = nullptr;
  engine::GameObject* panelEndgame = nullptr;
  engine::GameObject* dangreous = nullptr;  // the warning display, off once the line is crossed
  // Continues used in this level.
  static inline int checkWatchedVideos = 0;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnDisable() override;

 private:
  engine::Coroutine OpenLostPanel(float delay);
  bool lossPending_ = false;  // a lost panel is on its way
};
