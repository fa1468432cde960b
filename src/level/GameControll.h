#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

// The level controller. Only its class-wide level lists live here so far; the controller
// itself (fields, creation, scene start, turn cycle) grows in this class.
class GameControll : public engine::Behaviour {
 public:
  // Balls each level starts with, by level number - 1 (StartBallList).
  static inline std::vector<int> startBalls;
  // The running level's cell kinds and values by cell index, kept current by the pieces and
  // written out by the save. The controller's own keys and values are these same lists.
  static inline std::vector<int> keysDim;
  static inline std::vector<int> valuesDim;
};
