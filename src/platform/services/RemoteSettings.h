#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Value.h"

namespace engine {

// The remote-settings service: typed values the operator tunes on the server
// (GET <"remoteConfigHost">/config/<"remoteConfigAppId">), fetched once a run off the main
// thread and kept in the preference store under "__remote_config", so a run without network
// reads the last values. A read returns the default when the key is absent or of another type;
// numbers convert (5 read as a float is 5.0, 5.0 read as an int is 5).
class RemoteSettings {
 public:
  static constexpr const char* kCacheKey = "__remote_config";

  static bool GetBool(const std::string& key, bool def);
  static int GetInt(const std::string& key, int def);
  static float GetFloat(const std::string& key, float def);
  static std::string GetString(const std::string& key, const std::string& def);
  // Every value held, for the driver.
  static const Value::Object& All();

  // Raised on the main loop whenever a fresh set of values has arrived.
  static Event<>& Updated();
  // Starts this run's fetch if it has not started (the first read starts it too).
  static void Fetch();
  // Replaces the values as a fetch would (tests, tools): false when `json` is not an object.
  static bool Apply(const std::string& json);
};

}  // namespace engine
