/*
 * Keeps the settings as one JSON object in memory, shared by all the static methods. Load replaces
 * that object from a file, the getters look keys up in it and fall back to the caller's default,
 * and the setters change memory only, so nothing is written back to the file.
 */
#include "platform/core/Settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SmallFile.h"

namespace engine {
namespace {
// Ids, hosts and switches: a few kilobytes at most.
constexpr std::size_t kMaxBytes = 1 << 20;

nlohmann::json& Data() {
  // Starts as an object, not null, because erase by key throws on a null value.
  static nlohmann::json j = nlohmann::json::object();
  return j;
}
}  // namespace

bool Settings::Load(const std::string& path, std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error)
      *error = "the settings file " + why;
    else
      Log::Write("Settings file " + why);
    return false;
  };
  std::string why;
  const auto text = SmallFile::Read(path, kMaxBytes, why);
  if (!text) return fail(path + " could not be read: it " + why);
  // The false turns exceptions off: malformed text gives a discarded value, tested below.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail(path + " is not a JSON object");
  // Reached only after every check, so a failed load keeps the old settings. A good one replaces
  // them whole, including values set by hand.
  Data() = std::move(j);
  return true;
}

bool Settings::LoadDefault(std::string* error) { return Load(Paths::AssetDir() + "/settings.json", error); }

std::string Settings::GetString(const std::string& key, const std::string& def) {
  auto it = Data().find(key);
  return it != Data().end() && it->is_string() ? it->get<std::string>() : def;
}
int Settings::GetInt(const std::string& key, int def) {
  auto it = Data().find(key);
  // Types are not converted: "5" in quotes or 5.0 gives def.
  return it != Data().end() && it->is_number_integer() ? it->get<int>() : def;
}
bool Settings::GetBool(const std::string& key, bool def) {
  auto it = Data().find(key);
  return it != Data().end() && it->is_boolean() ? it->get<bool>() : def;
}
void Settings::SetString(const std::string& key, const std::string& value) { Data()[key] = value; }
void Settings::SetInt(const std::string& key, int value) { Data()[key] = value; }
void Settings::Remove(const std::string& key) { Data().erase(key); }
void Settings::Clear() { Data() = nlohmann::json::object(); }

}  // namespace engine
