#pragma once
#include <exception>
#include <string>

#include "platform/core/Log.h"

// A platform SDK call: whatever it throws is logged under `what` and play goes on.
// False when the call threw.
template <class F>
bool SdkGuard(const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Write(std::string(what) + ": " + e.what());
  } catch (...) {
    engine::Log::Write(std::string(what) + ": unknown failure");
  }
  return false;
}
