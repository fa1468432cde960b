/*
 * Serves typed reads from one set of values held in memory. The first read goes through Find,
 * which loads the cached JSON and starts the fetch. A good answer replaces the whole set in Apply
 * and is then saved as the next cache; a failed or unreadable one leaves both as they were.
 */
#include "platform/services/RemoteSettings.h"

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/store/PlayerPrefs.h"

namespace engine {
namespace {
struct State {
  bool loaded = false;    // the cache has been read in this run
  bool fetching = false;  // this run's fetch has been sent
  Value::Object values;
  Event<> updated;
};
State& S() {
  static State s;
  return s;
}

[[maybe_unused]] const bool kReset = [] {
  Engine::RegisterReset([] {
    S().loaded = S().fetching = false;
    S().values.clear();
    S().updated.Clear();
  });
  return true;
}();

bool ReadObject(const std::string& json, Value::Object& out, std::string& error) {
  auto v = ParseJson(json, &error);
  if (!v) return false;
  if (!v->isObject()) {
    error = "not a JSON object";
    return false;
  }
  out = v->asObject();
  return true;
}

// The pointer leads into the held values, so it is good only until the next Apply or reset.
const Value* Find(const std::string& key) {
  if (!S().loaded) {
    // Set before Fetch is called, which would otherwise come back here and read the cache a second
    // time.
    S().loaded = true;
    std::string cached = PlayerPrefs::GetString(RemoteSettings::kCacheKey), error;
    if (!cached.empty() && !ReadObject(cached, S().values, error))
      Log::Write("Remote settings: the cached values are unreadable (" + error + ")");
    RemoteSettings::Fetch();
  }
  auto it = S().values.find(key);
  return it == S().values.end() ? nullptr : &it->second;
}
}  // namespace

void RemoteSettings::Fetch() {
  if (S().fetching) return;
  // Set before Find, whose own call to Fetch then returns at once instead of sending a second
  // request.
  S().fetching = true;
  if (!S().loaded) Find("");
  const std::string url = WebRequest::Address(Settings::GetString("remoteConfigHost"),
                                              "/config/" + Settings::GetString("remoteConfigAppId"));
  WebRequest www = WebRequest::Get(url);
  www.OnDone([](const WebRequest& done) {
    if (!done.error().empty()) {
      Log::Write("Remote settings: " + done.error() + "; the last values stay");
      return;
    }
    // Only text that Apply has accepted reaches the cache.
    if (!Apply(done.text())) return;
    PlayerPrefs::SetString(kCacheKey, done.text());
    PlayerPrefs::Save();
  });
  www.SendWebRequest();
}

bool RemoteSettings::Apply(const std::string& json) {
  Value::Object fresh;
  std::string error;
  if (!ReadObject(json, fresh, error)) {
    Log::Write("Remote settings: the server's answer is unreadable (" + error + "); the last values stay");
    return false;
  }
  // Without this, the next read would load the cache over these values.
  S().loaded = true;
  S().values = std::move(fresh);
  S().updated.Invoke();
  return true;
}

bool RemoteSettings::GetBool(const std::string& key, bool def) {
  const Value* v = Find(key);
  return v && v->isBool() ? v->asBool() : def;
}

int RemoteSettings::GetInt(const std::string& key, int def) {
  const Value* v = Find(key);
  if (!v || !v->isNumber()) return def;
  double d = v->asDouble();
  // Checked before the cast, because converting a double that int cannot hold is undefined. 5.0
  // gives 5; 5.5, 3e9 and NaN give the default.
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    return def;
  return static_cast<int>(d);
}

float RemoteSettings::GetFloat(const std::string& key, float def) {
  const Value* v = Find(key);
  if (!v || !v->isNumber()) return def;
  double d = v->asDouble();
  // 1e39 is a fine double but too large for a float, so it gives the default.
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : def;
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& def) {
  const Value* v = Find(key);
  return v && v->isString() ? v->asString() : def;
}

const Value::Object& RemoteSettings::All() {
  // Called for its loading and fetching; the lookup's result is not used.
  Find("");
  return S().values;
}

Event<>& RemoteSettings::Updated() { return S().updated; }

}  // namespace engine
