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
  static nlohmann::json j = nlohmann::json::object();
  return j;
}
}  // namespace

bool Settings::Load(const std::string& path, std::string& error) {
  const auto text = SmallFile::Read(path, kMaxBytes, error);
  if (!text) {
    error = "the settings file could not be read: " + error;
    return false;
  }
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the settings file " + path + " is not a JSON object";
    return false;
  }
  Data() = std::move(j);
  return true;
}

bool Settings::Load(const std::string& path) {
  std::string error;
  if (Load(path, error)) return true;
  Log::Write("Settings: " + error);
  return false;
}

void Settings::LoadDefault() { Load(Paths::AssetDir() + "/settings.json"); }

std::string Settings::GetString(const std::string& key, const std::string& def) {
  auto it = Data().find(key);
  return it != Data().end() && it->is_string() ? it->get<std::string>() : def;
}
int Settings::GetInt(const std::string& key, int def) {
  auto it = Data().find(key);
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
