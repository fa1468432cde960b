/*
 * Forwards each call to PrefsDatabase with the obscured key space fixed, and holds no state of its
 * own. Sets and deletes change entries in memory and mark them for the next Save, which commits
 * both key spaces.
 */
#include "platform/store/ObscuredPrefs.h"

#include "platform/store/PrefsDatabase.h"

namespace engine {
namespace {
constexpr auto kObscured = PrefsDatabase::Space::Obscured;
}

int ObscuredPrefs::GetInt(std::string_view key, int def) { return PrefsDatabase::Read(kObscured, key, def); }
void ObscuredPrefs::SetInt(std::string_view key, int v) { PrefsDatabase::Put(kObscured, key, v); }

std::string ObscuredPrefs::GetString(std::string_view key, const std::string& def) {
  return PrefsDatabase::Read(kObscured, key, def);
}
void ObscuredPrefs::SetString(std::string_view key, std::string_view v) {
  PrefsDatabase::PutString(kObscured, key, v);
}

Color32 ObscuredPrefs::GetColor(std::string_view key, Color32 def) {
  return PrefsDatabase::Read(kObscured, key, def);
}
void ObscuredPrefs::SetColor(std::string_view key, Color32 c) { PrefsDatabase::Put(kObscured, key, c); }

// True for an entry of any type, so GetInt may still give its default for a key that holds a
// string.
bool ObscuredPrefs::HasKey(std::string_view key) { return PrefsDatabase::Find(kObscured, key) != nullptr; }
void ObscuredPrefs::DeleteKey(std::string_view key) { PrefsDatabase::Remove(kObscured, key); }
void ObscuredPrefs::Save() { PrefsDatabase::Save(); }

}  // namespace engine
