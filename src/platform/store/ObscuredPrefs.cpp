/*
 * Forwards typed reads, writes and deletes to PrefsDatabase, with the obscured key space fixed on
 * each keyed call. Nothing is held or sealed here: values sit decoded in the database's memory
 * until a save.
 */
#include "platform/store/ObscuredPrefs.h"

#include "platform/store/PrefsDatabase.h"

namespace engine {
namespace {
constexpr auto kObscured = PrefsDatabase::Space::Obscured;
}

int ObscuredPrefs::GetInt(const std::string& key, int def) {
  return PrefsDatabase::Read(kObscured, key, def);
}
void ObscuredPrefs::SetInt(const std::string& key, int v) { PrefsDatabase::Put(kObscured, key, v); }

std::string ObscuredPrefs::GetString(const std::string& key, const std::string& def) {
  return PrefsDatabase::Read(kObscured, key, def);
}
void ObscuredPrefs::SetString(const std::string& key, const std::string& v) {
  PrefsDatabase::Put(kObscured, key, v);
}

Color32 ObscuredPrefs::GetColor(const std::string& key, Color32 def) {
  return PrefsDatabase::Read(kObscured, key, def);
}
void ObscuredPrefs::SetColor(const std::string& key, Color32 c) { PrefsDatabase::Put(kObscured, key, c); }

// True for a value of any type, so a key holding a string passes here while GetInt on it still
// gives its default.
bool ObscuredPrefs::HasKey(const std::string& key) { return PrefsDatabase::Find(kObscured, key) != nullptr; }
void ObscuredPrefs::DeleteKey(const std::string& key) { PrefsDatabase::Remove(kObscured, key); }
void ObscuredPrefs::Save() { PrefsDatabase::Save(); }

}  // namespace engine
