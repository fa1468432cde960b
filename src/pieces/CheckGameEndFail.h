#pragma once
#include "platform/core/Behaviour.h"

// The fail line near the floor: a block crossing it offers a continue or ends the level.
class CheckGameEndFail : public engine::Behaviour {
 public:
  // Continues used in this level.
  static inline int checkWatchedVideos = 0;
};
