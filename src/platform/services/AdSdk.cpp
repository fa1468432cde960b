/*
 * Keeps the ad SDK in use in one shared slot, filled with the scripted one when asked while empty.
 */
#include "platform/services/AdSdk.h"

#include "platform/services/ScriptedAds.h"

namespace engine {
namespace {
std::shared_ptr<AdSdk>& Slot() {
  static std::shared_ptr<AdSdk> sdk;
  return sdk;
}
}  // namespace

AdSdk& AdSdk::Current() {
  if (!Slot()) ScriptedAds::Install();
  return *Slot();
}

void AdSdk::Use(std::shared_ptr<AdSdk> sdk) { Slot() = std::move(sdk); }

}  // namespace engine
