#pragma once

class AdManager;
class ControlSound;
class EventSystemPrisavka;
class GetTime;
class MoreAppController;
class OpenPowerupsWindow;
class RemoteSettingsHandler;
class ReviewClickWindow;

// The game's shared services, never null: each accessor returns the live service when a scene
// made one, else a silent stand-in of the same class. A stand-in has no object: its sounds and
// ads do nothing, its requests go nowhere, its remote values are the defaults, and its network
// test reports the device's real state. Stand-ins are fresh for every in-process run.
// Declared only: a caller includes the header of the service it calls.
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
