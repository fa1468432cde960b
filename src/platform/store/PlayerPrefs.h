#pragma once
#include <string>
#include <string_view>

namespace engine {

// The preference store: typed values under string keys. An absent key, or one holding
// another type, reads as the default given. Writes are seen at once and become durable with
// the next Save of either store (see PrefsDatabase).
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int def = 0);
  static void SetInt(std::string_view key, int v);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static void SetFloat(std::string_view key, float v);
  static std::string GetString(std::string_view key, const std::string& def = "");
  static void SetString(std::string_view key, std::string_view v);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Empties this store and the obscured one, in memory at once; on disk at the next Save.
  static void DeleteAll();
  // Makes every entry of both stores durable, in one transaction.
  static void Save();
};

}  // namespace engine
