#pragma once
#include <string>

namespace engine {

// The build's settings: ids, hosts, package ids, font path. Read from assets/settings.json,
// or the file given with `--settings FILE`.
class Settings {
 public:
  // False when it cannot be used (not a regular file, larger than 1 MiB, unreadable, not a JSON
  // object), with the reason in `error` (or, without it, a log line); the settings held before
  // stay.
  static bool Load(const std::string& path, std::string* error = nullptr);
  static bool LoadDefault(std::string* error = nullptr);  // settings.json in the asset folder
  static std::string GetString(const std::string& key, const std::string& def = "");
  static int GetInt(const std::string& key, int def = 0);
  static bool GetBool(const std::string& key, bool def = false);
  static void SetString(const std::string& key, const std::string& value);  // tests
  static void SetInt(const std::string& key, int value);                    // tests
  static void Remove(const std::string& key);                               // tests
  static void Clear();
};

}  // namespace engine
