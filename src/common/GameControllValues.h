#pragma once
#include <vector>

// The level controller's class-wide values, for whoever reads them without the controller
// itself (the menus, the services, the simple pieces). GameControll derives from it, so they
// read as GameControll::levelPlaying inside the level too.
struct GameControllValues {
  // The level being played; 0 until a level is chosen in this run.
  static inline int levelPlaying = 0;
  // Balls of the volley being aimed.
  static inline int totalBall = 0;
  // Start balls of each level (entry levelPlaying - 1), read from "ball_starting".
  static inline std::vector<int> startBalls;
  // The board's cells and their values, as the pieces and the save see them.
  static inline std::vector<int> keysDim;
  static inline std::vector<int> valuesDim;
  // A rewarded video was finished or asked for: the next return to the app shows no interstitial.
  static inline bool finishAdsVideo = false;
  // Balls the power-up adds for one volley, and its price in diamonds.
  static constexpr int kPowerupBalls = 50;
  static constexpr int kPowerupPrice = 10;
  // The most balls a level holds (a saved level with more is refused as damaged).
  static constexpr int kMaxBalls = 100000;
};
