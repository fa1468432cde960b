/*
 * Each accessor reads a service's static pointer and falls back to a default-built object of the
 * same class when that pointer is null. Fallbacks are made on first need, kept for later calls and
 * destroyed at the engine's reset.
 */
#include "common/Services.h"

#include <memory>

#include "pieces/OpenPowerupsWindow.h"
#include "platform/core/Engine.h"
#include "screen/EventSystemPrisavka.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"
#include "services/GetTime.h"
#include "services/MoreAppController.h"
#include "services/RemoteSettingsHandler.h"
#include "services/ReviewClickWindow.h"

namespace {
template <typename T>
std::unique_ptr<T>& StandIn() {
  static std::unique_ptr<T> standIn;
  return standIn;
}

template <typename T>
T& LiveOr(T* live) {
  if (live) return *live;
  std::unique_ptr<T>& s = StandIn<T>();
  if (!s) s = std::make_unique<T>();
  return *s;
}

template <typename... T>
void DropStandIns() {
  (StandIn<T>().reset(), ...);
}

// Whatever a run wrote into a stand-in does not reach the next run.
[[maybe_unused]] const bool kReset = [] {
  engine::Engine::RegisterReset([] {
    DropStandIns<ControlSound, AdManager, RemoteSettingsHandler, MoreAppController, ReviewClickWindow,
                 OpenPowerupsWindow, EventSystemPrisavka, GetTime>();
  });
  return true;
}();
}  // namespace

ControlSound& Services::Sound() { return LiveOr(ControlSound::instance); }
AdManager& Services::Ads() { return LiveOr(AdManager::instance); }
RemoteSettingsHandler& Services::Remote() { return LiveOr(RemoteSettingsHandler::remoteSettingsHandler); }
MoreAppController& Services::MoreApps() { return LiveOr(MoreAppController::instance); }
ReviewClickWindow& Services::Review() { return LiveOr(ReviewClickWindow::instance); }
OpenPowerupsWindow& Services::Powerups() { return LiveOr(OpenPowerupsWindow::instance); }
EventSystemPrisavka& Services::UiEvents() { return LiveOr(EventSystemPrisavka::instance); }
GetTime& Services::Time() { return LiveOr(GetTime::sharedInstance); }
