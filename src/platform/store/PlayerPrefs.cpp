/*
 * Forwards typed reads, writes and deletes to PrefsDatabase under the plain key space; the
 * default's type picks the type a read will accept. Save and DeleteAll name no space because they
 * act on the whole database.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/store/PrefsDatabase.h"

namespace engine {
namespace {
constexpr auto kPlain = PrefsDatabase::Space::Plain;
}

int PlayerPrefs::GetInt(const std::string& key, int def) { return PrefsDatabase::Read(kPlain, key, def); }
void PlayerPrefs::SetInt(const std::string& key, int v) { PrefsDatabase::Put(kPlain, key, v); }

float PlayerPrefs::GetFloat(const std::string& key, float def) {
  return PrefsDatabase::Read(kPlain, key, def);
}
void PlayerPrefs::SetFloat(const std::string& key, float v) { PrefsDatabase::Put(kPlain, key, v); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
  return PrefsDatabase::Read(kPlain, key, def);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& v) {
  PrefsDatabase::Put(kPlain, key, v);
}

// Looks only for the key, not its type: after SetFloat this is true, yet GetInt on the same key
// gives its default.
bool PlayerPrefs::HasKey(const std::string& key) { return PrefsDatabase::Find(kPlain, key) != nullptr; }
void PlayerPrefs::DeleteKey(const std::string& key) { PrefsDatabase::Remove(kPlain, key); }
void PlayerPrefs::DeleteAll() { PrefsDatabase::RemoveAll(); }
void PlayerPrefs::Save() { PrefsDatabase::Save(); }

}  // namespace engine
