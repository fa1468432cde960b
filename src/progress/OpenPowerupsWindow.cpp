/*
 * Counts requests for the window, reachable through the first instance to wake.
 */
#include "progress/OpenPowerupsWindow.h"

#include "platform/core/Reflection.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<OpenPowerupsWindow>("OpenPowerupsWindow")
    .Instance(&OpenPowerupsWindow::instance)
    .Field("requests", &OpenPowerupsWindow::requests)
    .Op("OpenWindow", &OpenPowerupsWindow::OpenWindow)
    .Reset([] { OpenPowerupsWindow::instance = nullptr; });
}  // namespace

void OpenPowerupsWindow::Awake() {
  if (!instance) instance = this;
}

// Only the registered instance clears the pointer, so destroying a duplicate leaves the first one
// reachable.
void OpenPowerupsWindow::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void OpenPowerupsWindow::OpenWindow() { ++requests; }
