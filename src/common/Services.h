#pragma once
#include "screen/EventSystemPrisavka.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"
#include "services/GetTime.h"
#include "services/MoreAppController.h"
#include "services/RemoteSettingsHandler.h"
#include "services/ReviewClickWindow.h"
#include "shop/OpenPowerupsWindow.h"

// The game's shared services, never null: each accessor returns the live service when a scene
// made one, else a silent stand-in of the same class. A stand-in has no object: its sounds and
// ads do nothing, its requests go nowhere, its remote values are the defaults, and its network
// test reports the device's real state. Stand-ins are fresh for every in-process run.
class Services {
 public:
  static ControlSound& Sound();
  static AdManager& Ads();
  static RemoteSettingsHandler& Remote();
  static MoreAppController& MoreApps();
  static ReviewClickWindow& Review();
  static OpenPowerupsWindow& Powerups();
  static EventSystemPrisavka& UiEvents();
  static GetTime& Time();
};
