#pragma once
#include <string>

namespace engine {

// The preference store: typed values under string keys. An absent key, or one holding
// another type, reads as the default given. Writes are seen at once and become durable with
// the next Save of either store (see PrefsDatabase).
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int def = 0);
  static void SetInt(const std::string& key, int v);
  static float GetFloat(const std::string& key, float def = 0.0f);
  static void SetFloat(const std::string& key, float v);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetString(const std::string& key, const std::string& v);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  // Empties this store and the obscured one, in memory at once; on disk at the next Save.
  static void DeleteAll();
  // Makes every entry of both stores durable, in one transaction.
  static void Save();
};

}  // namespace engine
