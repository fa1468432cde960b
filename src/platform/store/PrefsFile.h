#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/KeyStore.h"
#include "platform/store/PrefEntry.h"
#include "platform/store/PrefsCipher.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The stores' SQLite file (WAL mode, full sync). Tables:
//   meta(name PRIMARY KEY, value)   "format" = 2, "obscured_header" = the sealed header
//   plain(key PRIMARY KEY, type, value)   type 1 int, 2 float, 3 string; value as is
//   obscured(id PRIMARY KEY, blob)  keyed hash of the key text; sealed key, type, value, counter
// The key that seals the obscured entries is not in this file but in a KeyStore, so the file
// alone lets no one build or read a sealed entry. The header, sealed too, holds the write
// counter of the last save and, for each row, the counter it was written with and a copy of
// its entry (see PrefsCipher).
// A store of the first format (the key in its meta table) is read and upgraded at open, under
// a new key, in one transaction.
class PrefsFile {
 public:
  using Entries = std::map<std::string, PrefValue, std::less<>>;

  // One key of a save: its value, or null when it is deleted. Both point into the caller's
  // stores, which stay as they are for the length of the Commit.
  struct Change {
    std::string_view key;
    const PrefValue* value = nullptr;
  };
  // What one save writes; all of it lands in one transaction or none of it does. The caller
  // may keep one and refill it for each save (its lists keep their room).
  struct Changes {
    bool wipe = false;  // both tables emptied first
    std::vector<Change> plain;
    std::vector<Change> obscured;
  };

  // Opens (creating when absent) the store at `path` and loads both tables. A file that is
  // not a valid store is renamed to `<path>.broken-<n>` (kept, with its -wal and -shm) and a
  // fresh one is made. A damaged write-ahead log is reported, and copied aside, before SQLite
  // reads it. In a folder that refuses writes the file is opened read-only: it is read as it
  // is and every Commit is refused. Null when no file can be used: the stores then live in
  // memory only. Every problem is a log line; nothing throws.
  static std::unique_ptr<PrefsFile> Open(const std::string& path, KeyStore& keys, Entries& plain,
                                         Entries& obscured);
  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  // False, with the reason in `problem` (and a log line), when nothing could be written; the
  // file is then unchanged.
  bool Commit(const Changes& changes, std::string& problem);
  // Writes the log's commits into the file and empties the log (at quit).
  void Checkpoint();
  bool ReadOnly() const { return readOnly_; }
  // Obscured keys read from the header's copy at open (their rows were gone or spoiled): the
  // next save writes their rows again.
  const std::vector<std::string>& Repaired() const { return repaired_; }
  // Why nothing can be saved, when ReadOnly().
  const std::string& ReadOnlyWhy() const { return readOnlyWhy_; }

 private:
  PrefsFile(sqlite3* db, std::span<const unsigned char> key, bool readOnly);
  // An SQLite result code; rows that cannot be decoded are logged and left out.
  int Load(Entries& plain, Entries& obscured, bool legacy, bool haveKey,
           const std::optional<PrefsCipher::Bytes>& headerBlob);
  void Migrate(KeyStore& keys, const Entries& obscured);
  // The save's statements, prepared by the first save that needs each and kept for the next.
  enum Statement { kPutPlain, kDeletePlain, kPutObscured, kDeleteObscured, kPutMeta, kStatements };
  sqlite3_stmt* Cached(Statement which, int& rc);

  sqlite3* db_;
  std::unique_ptr<PrefsCipher> cipher_;
  PrefsCipher::Header header_;  // as the last commit left it
  PrefsCipher::Header next_;    // the one a commit under way leaves; kept for its rows' room
  PrefsCipher::Bytes blob_;     // a sealed entry or header on its way to the file
  std::array<sqlite3_stmt*, kStatements> statements_{};
  bool readOnly_ = false;
  std::string readOnlyWhy_;
  std::vector<std::string> repaired_;
};

}  // namespace engine
