/*
 * Forwards each call to PrefsDatabase with the plain key space fixed, and holds no state of its
 * own. Key-wise calls touch this space alone, while DeleteAll and Save act on both.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/store/PrefsDatabase.h"

namespace engine {
namespace {
constexpr auto kPlain = PrefsDatabase::Space::Plain;
}

int PlayerPrefs::GetInt(std::string_view key, int def) { return PrefsDatabase::Read(kPlain, key, def); }
void PlayerPrefs::SetInt(std::string_view key, int v) { PrefsDatabase::Put(kPlain, key, v); }

float PlayerPrefs::GetFloat(std::string_view key, float def) { return PrefsDatabase::Read(kPlain, key, def); }
void PlayerPrefs::SetFloat(std::string_view key, float v) { PrefsDatabase::Put(kPlain, key, v); }

std::string PlayerPrefs::GetString(std::string_view key, const std::string& def) {
  return PrefsDatabase::Read(kPlain, key, def);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view v) {
  PrefsDatabase::PutString(kPlain, key, v);
}

bool PlayerPrefs::HasKey(std::string_view key) { return PrefsDatabase::Find(kPlain, key) != nullptr; }
void PlayerPrefs::DeleteKey(std::string_view key) { PrefsDatabase::Remove(kPlain, key); }
// Forgets the changes still waiting in both spaces too. Values set afterwards go into the same
// commit as the wipe, so they survive it.
void PlayerPrefs::DeleteAll() { PrefsDatabase::RemoveAll(); }
void PlayerPrefs::Save() { PrefsDatabase::Save(); }

}  // namespace engine
