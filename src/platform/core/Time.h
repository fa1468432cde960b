#pragma once
#include <cstdint>

namespace engine {

// Frame and game clocks. The frame loop advances them; gameplay only reads them.
class Time {
 public:
  static inline float deltaTime = 0;           // game time of this frame (scaled)
  static inline float unscaledDeltaTime = 0;   // real time of this frame
  static inline float time = 0;                // game time since start
  static inline float unscaledTime = 0;        // real time since start (of frames)
  static inline float fixedDeltaTime = 0.02f;  // game time per physics step
  static inline float fixedTime = 0;           // game time at the current physics step
  static inline float timeScale = 1;           // 0 stops game time
  static inline float maximumDeltaTime = 1.f / 3.f;
  static inline int64_t frameCount = 0;
  static inline bool inFixedTimeStep = false;
  // Real time since start; with a simulated clock it is the sum of the frames' real times.
  static float realtimeSinceStartup() { return unscaledTime; }
  static void Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};

}  // namespace engine
