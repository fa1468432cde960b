#pragma once
#include <chrono>
#include <functional>

#include "platform/core/Engine.h"

// Runs frames until `done` holds or `seconds` of wall time pass: network answers arrive after
// however many frames the wall time takes. Returns the frames run.
inline int FramesUntil(const std::function<bool()>& done, double seconds = 10) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int frames = 0;
  while (!done() && std::chrono::steady_clock::now() < until) {
    engine::Engine::Step(1.f / 60.f);
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return frames;
}
