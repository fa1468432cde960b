#pragma once
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/store/PrefEntry.h"
#include "platform/store/PrefsCipher.h"

struct sqlite3;

namespace engine {

// The stores' SQLite file (WAL mode, full sync). Tables:
//   meta(name PRIMARY KEY, value)   "format" = 1, "install_key" = 32 random bytes
//   plain(key PRIMARY KEY, type, value)   type 1 int, 2 float, 3 string; value as is
//   obscured(id PRIMARY KEY, blob)  keyed hash of the key text; sealed key, type and value
// The install key lives in the file it protects: the point is that a player cannot read or
// edit the entries with a text or SQLite editor, and the key can never drift apart from the
// entries it seals (a restored or moved-aside file keeps its own key).
class PrefsFile {
 public:
  using Entries = std::map<std::string, PrefValue>;

  // What one save writes; all of it lands in one transaction or none of it does.
  struct Changes {
    bool wipe = false;  // both tables emptied first
    std::vector<std::pair<std::string, std::optional<PrefValue>>> plain;     // nullopt: delete
    std::vector<std::pair<std::string, std::optional<PrefValue>>> obscured;  // nullopt: delete
  };

  // Opens (creating when absent) the store at `path` and loads both tables. A file that is
  // not a valid store is renamed to `<path>.broken-<n>` (kept, with its -wal and -shm) and a
  // fresh one is made. Null when no file can be used: the stores then live in memory only.
  // Every problem is a log line; nothing throws.
  static std::unique_ptr<PrefsFile> Open(const std::string& path, Entries& plain,
                                         Entries& obscured);
  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  // False (and a log line, and the file unchanged) when the transaction could not commit.
  bool Commit(const Changes& changes);

 private:
  PrefsFile(sqlite3* db, std::span<const unsigned char> installKey);
  // An SQLite result code; rows that cannot be decoded are logged and left out.
  int Load(Entries& plain, Entries& obscured);

  sqlite3* db_;
  PrefsCipher cipher_;
};

}  // namespace engine
