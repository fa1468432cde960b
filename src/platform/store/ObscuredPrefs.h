#pragma once
#include <string>

#include "platform/core/Color32.h"

namespace engine {

// The obscured preference store: a key space of its own, kept in the file with key names
// hashed and values sealed, so the player can neither read nor edit them. An entry that was
// edited or moved in the file reads as absent (and is logged). Saved and erased together
// with PlayerPrefs: either Save makes both durable; PlayerPrefs::DeleteAll empties both.
class ObscuredPrefs {
 public:
  static int GetInt(const std::string& key, int def = 0);
  static void SetInt(const std::string& key, int v);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetString(const std::string& key, const std::string& v);
  static Color32 GetColor(const std::string& key, Color32 def = {0, 0, 0, 1});
  static void SetColor(const std::string& key, Color32 c);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void Save();
};

}  // namespace engine
