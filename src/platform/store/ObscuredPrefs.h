#pragma once
#include <string>
#include <string_view>

#include "platform/core/Color32.h"

namespace engine {

// The obscured preference store: a key space of its own, kept in the file with key names
// hashed and values sealed, so the player can neither read nor edit them. An entry that was
// edited or moved in the file reads as absent (and is logged). Saved and erased together
// with PlayerPrefs: either Save makes both durable; PlayerPrefs::DeleteAll empties both.
class ObscuredPrefs {
 public:
  static int GetInt(std::string_view key, int def = 0);
  static void SetInt(std::string_view key, int v);
  static std::string GetString(std::string_view key, const std::string& def = "");
  static void SetString(std::string_view key, std::string_view v);
  static Color32 GetColor(std::string_view key, Color32 def = {0, 0, 0, 1});
  static void SetColor(std::string_view key, Color32 c);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void Save();
};

}  // namespace engine
