/*
 * Lets a driver client read back the ad and bridge calls the game has made, and choose how
 * scripted videos end. Both handlers copy a recorded list into the reply and leave the list itself
 * alone, so a second request repeats the earlier entries. AddAdState adds the current toast to a
 * reply that its caller is building.
 */
#include "app/AdCommands.h"

#include "app/Driver.h"
#include "platform/services/AdCalls.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/ScriptedAds.h"
#include "platform/services/Toast.h"

namespace app {
namespace {
using engine::Value;
using Object = Value::Object;

void Ads(const Object& c, Object& reply) {
  auto video = c.find("video");
  if (video != c.end()) {
    // Parsed into a local first, so a rejected word leaves the outcome in force unchanged.
    engine::ScriptedAds::Video v;
    if (!video->second.isString() || !engine::ScriptedAds::ParseVideo(video->second.asString(), v))
      throw DriverError("\"video\" must be \"finish\", \"skip\" or \"fail\"");
    engine::ScriptedAds::video = v;
    return;
  }
  Value::List calls;
  for (const engine::AdCall& a : engine::AdCalls::All()) {
    Object entry;
    entry["t"] = Value(static_cast<double>(a.t));
    entry["event"] = a.event;
    entry["level"] = Value(static_cast<int64_t>(a.level));
    entry["source"] = a.source;
    calls.emplace_back(std::move(entry));
  }
  reply["ads"] = std::move(calls);
}

void Notifications(const Object&, Object& reply) {
  Value::List calls;
  for (const engine::BridgeCall& c : engine::AndroidBridge::Calls()) {
    Object entry;
    entry["method"] = c.method;
    entry["args"] = c.args;
    calls.emplace_back(std::move(entry));
  }
  reply["calls"] = std::move(calls);
}
}  // namespace

void RegisterAdCommands() {
  Driver::Register("ads", Ads);
  Driver::Register("notifications", Notifications);
}

void AddAdState(Object& reply) {
  std::optional<std::string> toast = engine::Toast::Current();
  // With no toast up the key is still there, holding null.
  reply["toast"] = toast ? Value(*toast) : Value();
}

}  // namespace app
