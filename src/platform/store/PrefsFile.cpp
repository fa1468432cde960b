#include "platform/store/PrefsFile.h"

#include <sodium.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/WalCheck.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Stmt = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

constexpr int kLegacyFormat = 1;  // the install key in the meta table, entries without counters
constexpr int kFormat = 2;        // the key in the key store, entries bound to the sealed header
// How long SQLite retries while another connection holds a lock; after that the call fails as
// busy.
constexpr int kBusyMs = 500;
constexpr const char* kHeaderRow = "obscured_header";
// Stored in the type column of every plain row, so the numbers must stay as they are for existing
// files.
enum PlainType { kInt = 1, kFloat = 2, kString = 3, kColor = 4 };

// The value columns declare no type, so SQLite keeps integers, reals, text and blobs as they were
// bound. The plain value may be NULL because that is how a NaN arrives.
const char* const kSchema =
    "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value);"
    "CREATE TABLE plain(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "CREATE TABLE obscured(id BLOB PRIMARY KEY NOT NULL, blob BLOB NOT NULL);";

void Say(const std::string& line) { Log::Write("Preferences: " + line); }

// Why an attempt to use the file failed, and whether the file itself is at fault.
struct Failure {
  // Decides the file's fate in Open: a broken file is renamed aside and replaced, any other
  // failure leaves it in place for the next start.
  bool broken = false;
  // Open looks at this for a failure to open; Broken sets no code, as its verdict does not come
  // from SQLite.
  int rc = SQLITE_OK;
  std::string reason;
};

bool Exists(const fs::path& p) {
  std::error_code ec;
  // Asks about the link itself, so a symbolic link that leads nowhere still counts as a name in
  // use.
  return fs::exists(fs::symlink_status(p, ec));
}

// Not a file we could ever read as a store. A failure to open for any other reason (no file
// handles left, say) leaves the file alone: next start may well read it.
bool Unopenable(const std::string& path) {
  std::error_code ec;
  // Something other than a regular file, such as a folder, can never be the store; a name with
  // nothing behind it is no obstacle, since SQLite can create the file.
  if (!fs::is_regular_file(path, ec)) return Exists(path);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  const bool denied = !f && errno == EACCES;
  if (f) std::fclose(f);
  return denied;
}

bool IsBrokenCode(int rc) {
  // Extended codes carry the primary one in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT. Busy, full-disk and I/O errors are not listed, because they say
  // nothing certain about the contents.
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

// Returns false in every case, so a caller can record the failure and leave, or set its own flag,
// in one expression.
bool Fail(Failure& f, sqlite3* db, int rc, const std::string& doing) {
  f.rc = rc;
  f.broken = IsBrokenCode(rc);
  // Without a connection there is no message to ask for, so the general text of the code is used.
  f.reason = doing + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return false;
}
bool Broken(Failure& f, std::string reason) {
  f.broken = true;
  f.reason = std::move(reason);
  return false;
}

// The statement is finalised when the result goes out of scope. On an error it is null and rc
// tells why, so rc must be looked at before the statement is used.
Stmt Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  return Stmt(s, sqlite3_finalize);
}

std::string Text(sqlite3_stmt* s, int col) {
  // The text is fetched before its length, since fetching may convert the value and change the
  // byte count. Using the count keeps zero bytes inside a string; NULL becomes an empty string.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string(p, sqlite3_column_bytes(s, col)) : std::string();
}
// The span points into SQLite's own memory and holds only until the statement steps, resets or
// converts the column, so callers copy what they need to keep.
std::span<const unsigned char> Blob(sqlite3_stmt* s, int col) {
  const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, col));
  return {p, p ? static_cast<std::size_t>(sqlite3_column_bytes(s, col)) : 0};
}

std::string Hex(std::span<const unsigned char> bytes, std::size_t max) {
  std::string out;
  char buf[3];
  // Stops after max bytes: Load passes 8, which gives 16 digits, enough to tell rows apart in the
  // log.
  for (std::size_t i = 0; i < bytes.size() && i < max; ++i) {
    std::snprintf(buf, sizeof buf, "%02x", bytes[i]);
    out += buf;
  }
  return out.empty() ? "(empty id)" : out;
}

// Renames the file (and the -wal and -shm beside it, which belong to it) to the first free
// `<path>.broken-<n>`. Nothing is ever deleted.
std::optional<std::string> MoveAside(const std::string& path) {
  for (int n = 1; n < 100000; ++n) {
    const std::string target = path + ".broken-" + std::to_string(n);
    // The side names are tested too, because a rename replaces an existing target and would
    // destroy a log kept earlier.
    if (Exists(target) || Exists(target + "-wal") || Exists(target + "-shm")) continue;
    std::error_code ec;
    // The main file goes first: if it cannot be moved, nothing has been touched and the caller is
    // told.
    fs::rename(path, target, ec);
    if (ec) return std::nullopt;
    for (const char* side : {"-wal", "-shm"}) {
      if (!Exists(path + side)) continue;
      fs::rename(path + side, target + side, ec);
      if (ec) Say("could not move " + path + side + " aside: " + ec.message());
    }
    return target;
  }
  return std::nullopt;
}

// Leaves a file we are giving up on exactly as it was: no checkpoint into it on close.
void CloseUntouched(sqlite3* db) {
  // Takes null, and also the handle that sqlite3_open_v2 may return along with an error, which has
  // to be closed as well.
  if (!db) return;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db);
}

bool CreateSchema(sqlite3* db, const PrefsCipher& cipher, Failure& f) {
  // Tables, format mark and empty header appear together or not at all. If the process ends
  // halfway, the next start finds a file without tables and makes the store again.
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(f, db, rc, "cannot start creating the store");
  rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    Stmt put = Prepare(db, "INSERT INTO meta(name, value) VALUES('format', ?1), (?2, ?3)", rc);
    if (rc == SQLITE_OK) {
      const auto header = cipher.SealHeader({});
      sqlite3_bind_int(put.get(), 1, kFormat);
      sqlite3_bind_text(put.get(), 2, kHeaderRow, -1, SQLITE_STATIC);
      sqlite3_bind_blob(put.get(), 3, header.data(), static_cast<int>(header.size()), SQLITE_TRANSIENT);
      rc = sqlite3_step(put.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // The message is taken before ROLLBACK, which would put its own result in its place.
    Fail(f, db, rc, "cannot create the store");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

// Reads only: a file that turns out broken is kept exactly as found. The full check, not the
// quick one: an index that disagrees with its table passes the quick check, and the next save
// through it drops entries.
bool Intact(sqlite3* db, Failure& f) {
  int rc;
  Stmt check = Prepare(db, "PRAGMA integrity_check", rc);
  if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return Fail(f, db, rc, "cannot check the file");
  // A sound file gives the single row "ok"; otherwise the first row describes a problem, and that
  // one is enough to reject the file.
  std::string verdict = Text(check.get(), 0);
  for (char& c : verdict)
    if (c == '\n') c = ' ';  // one log line
  if (verdict != "ok") return Broken(f, "failed its integrity check: " + verdict);
  return true;
}

// What a valid store's meta table says.
struct Meta {
  int objects = 0;  // 0: an empty file, made a store when it can be written
  int format = kFormat;
  PrefsCipher::Bytes legacyKey;  // the install key a store of the first format keeps inside
  std::optional<PrefsCipher::Bytes> header;
};

// Reads only, like Intact.
bool Validate(sqlite3* db, Meta& m, Failure& f) {
  int rc;
  Stmt meta = Prepare(db, "SELECT name, value FROM meta", rc);
  if (rc != SQLITE_OK) return Broken(f, "has none of the store's tables (wrong schema)");
  bool formatOk = false;
  while ((rc = sqlite3_step(meta.get())) == SQLITE_ROW) {
    const std::string name = Text(meta.get(), 0);
    if (name == "format") {
      // The type is read before the value, because after a conversion SQLite no longer promises a
      // meaningful answer. The text "2" is therefore not accepted as format 2.
      const bool isInt = sqlite3_column_type(meta.get(), 1) == SQLITE_INTEGER;
      m.format = sqlite3_column_int(meta.get(), 1);
      formatOk = isInt && (m.format == kFormat || m.format == kLegacyFormat);
      if (!formatOk) return Broken(f, "has an unknown store format " + Text(meta.get(), 1));
    } else if (name == "install_key") {
      auto b = Blob(meta.get(), 1);
      m.legacyKey.assign(b.begin(), b.end());
    } else if (name == kHeaderRow) {
      auto b = Blob(meta.get(), 1);
      m.header.emplace(b.begin(), b.end());
    }
  }
  if (rc != SQLITE_DONE) return Fail(f, db, rc, "cannot read the store's format");
  if (!formatOk) return Broken(f, "has no store format mark (wrong schema)");
  // The first format has its key nowhere else, so without 32 bytes here none of its obscured
  // entries could be opened.
  if (m.format == kLegacyFormat && m.legacyKey.size() != PrefsCipher::kInstallKeyBytes)
    return Broken(f, "has no valid install key");
  for (const char* sql :
       {"SELECT key, type, value FROM plain LIMIT 0", "SELECT id, blob FROM obscured LIMIT 0"}) {
    // Compiling the query is the whole test: it fails when a table or column is missing. The
    // statement is never stepped, so no row is read.
    Stmt probe = Prepare(db, sql, rc);
    if (rc != SQLITE_OK) return Broken(f, std::string("wrong schema: ") + sqlite3_errmsg(db));
  }
  return true;
}

// `%`, `?` and `#` would end or change a file name inside a URI.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      // The path "a#b" becomes "a%23b"; the percent sign, two digits and the closing zero fill the
      // four bytes.
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// A connection to a valid store at `path` (an absent or empty file is left for the caller to
// make a store of), or null. A read-only connection changes nothing on disk: in a folder where
// the log's index cannot be made, SQLite is told the file cannot change under it.
sqlite3* Connect(const std::string& path, bool readOnly, Meta& m, Failure& f) {
  sqlite3* db = nullptr;
  int rc = SQLITE_OK;
  bool ok = false;
  // A writable open gets one attempt. A read-only one gets a second, as an immutable file, when
  // the first fails at opening or at the first query.
  for (int attempt = 0; attempt < (readOnly ? 2 : 1) && !ok; ++attempt) {
    if (db) CloseUntouched(db), db = nullptr;
    f = Failure{};
    if (!readOnly)
      rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    else if (attempt == 0)
      rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    else
      rc = sqlite3_open_v2(("file:" + UriPath(path) + "?immutable=1").c_str(), &db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    ok = rc == SQLITE_OK || Fail(f, db, rc, "cannot open the file");
    if (ok) {
      sqlite3_extended_result_codes(db, 1);
      sqlite3_busy_timeout(db, kBusyMs);
      // SQLite opens a file without reading it, so this query is the first to notice that it is no
      // database. The count also tells an empty file, 0, from one that must pass Validate.
      Stmt count = Prepare(db, "SELECT count(*) FROM sqlite_master", rc);
      if (rc == SQLITE_OK) rc = sqlite3_step(count.get());
      ok = rc == SQLITE_ROW || Fail(f, db, rc, "cannot read the file");
      if (ok) m.objects = sqlite3_column_int(count.get(), 0);
    }
  }
  // A file that lists no tables is made a store, but only when it is sound: pages nobody
  // owns would fail the check of the next start and take every save with them.
  if (ok) ok = Intact(db, f);
  if (ok && m.objects > 0) ok = Validate(db, m, f);
  if (ok && !readOnly) {
    // The file remembers WAL mode; FULL puts a commit on disk before it returns.
    Stmt mode = Prepare(db, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK || sqlite3_step(mode.get()) != SQLITE_ROW || Text(mode.get(), 0) != "wal")
      Say("the file cannot use a write-ahead log; saves are still atomic, only slower");
    mode.reset();
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  }
  if (ok) return db;
  CloseUntouched(db);
  return nullptr;
}

// The folder or the file refuses writes (permissions, a read-only disk).
bool WritesRefused(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  // The folder matters as much as the file, since SQLite creates the log and its index beside it.
  // For a bare file name the current folder is tested. A folder that does not exist is not counted
  // as a refusal; opening the file reports that.
  if (access(folder.empty() ? "." : folder.c_str(), W_OK) != 0 && errno != ENOENT) return true;
  return Exists(path) && fs::is_regular_file(path) && access(path.c_str(), W_OK) != 0;
}

// The damaged log is kept beside the store before SQLite reads past the damage.
void ReportDamagedLog(const std::string& path) {
  const std::string wal = path + "-wal";
  const WalCheck::Report r = WalCheck::Check(wal);
  if (!r.unchecked.empty()) Say("the write-ahead log cannot be checked: " + r.unchecked);
  if (!r.damaged) return;
  std::string kept;
  for (int n = 1; n < 1000 && kept.empty(); ++n) {
    const std::string target = wal + ".damaged-" + std::to_string(n);
    if (Exists(target)) continue;
    std::error_code ec;
    fs::copy_file(wal, target, ec);
    kept = ec ? "(it could not be copied aside)" : "kept a copy as " + target;
  }
  Say("the write-ahead log " + wal + " is damaged (" + r.what + "): " + std::to_string(r.lostCommits) +
      " save(s) after the damage are lost and the store opens as it was before them; " + kept);
}

std::optional<PrefValue> PlainValue(sqlite3_stmt* s) {
  // Read before Text or Blob can convert the column. The value's storage class must then agree
  // with the type number in column 1, or the row gives no value.
  const int kind = sqlite3_column_type(s, 2);
  switch (sqlite3_column_int(s, 1)) {
    case kInt: {
      if (kind != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(s, 2);
      // SQLite integers have 64 bits: 2147483648 fits the column but not an int, and is refused
      // here instead of being cut to a negative number.
      if (v < INT_MIN || v > INT_MAX) return std::nullopt;
      return PrefValue(static_cast<int>(v));
    }
    case kFloat:
      if (kind == SQLITE_NULL) return PrefValue(NAN);  // SQLite keeps a NaN as NULL
      if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) return std::nullopt;
      return PrefValue(static_cast<float>(sqlite3_column_double(s, 2)));
    case kString:
      if (kind != SQLITE_TEXT) return std::nullopt;
      return PrefValue(Text(s, 2));
    case kColor: {
      auto b = Blob(s, 2);
      if (kind != SQLITE_BLOB || b.size() != 4) return std::nullopt;
      return PrefValue(Color32{b[0], b[1], b[2], b[3]});
    }
    default:
      return std::nullopt;
  }
}

// Fills parameters 2 and 3 only; Commit binds the key as 1 beforehand.
int BindPlain(sqlite3_stmt* s, const PrefValue& v) {
  if (auto* i = std::get_if<int>(&v)) {
    sqlite3_bind_int(s, 2, kInt);
    return sqlite3_bind_int(s, 3, *i);
  }
  if (auto* f = std::get_if<float>(&v)) {
    sqlite3_bind_int(s, 2, kFloat);
    // Every float widens to a double exactly, so narrowing it in PlainValue gives back the same
    // float.
    return sqlite3_bind_double(s, 3, *f);
  }
  if (auto* str = std::get_if<std::string>(&v)) {
    sqlite3_bind_int(s, 2, kString);
    return sqlite3_bind_text(s, 3, str->data(), static_cast<int>(str->size()), SQLITE_TRANSIENT);
  }
  const auto& c = std::get<Color32>(v);
  const unsigned char bytes[4] = {c.r, c.g, c.b, c.a};
  sqlite3_bind_int(s, 2, kColor);
  return sqlite3_bind_blob(s, 3, bytes, 4, SQLITE_TRANSIENT);
}

// Makes `to` a copy of `from`. The rows both hold are assigned, so their texts keep their room.
void Assign(PrefsCipher::Header& to, const PrefsCipher::Header& from) {
  to.counter = from.counter;
  auto at = to.rows.begin();
  for (const auto& [id, row] : from.rows) {
    while (at != to.rows.end() && at->first < id) at = to.rows.erase(at);
    if (at != to.rows.end() && at->first == id)
      (at++)->second = row;
    else
      to.rows.emplace_hint(at, id, row);
  }
  to.rows.erase(at, to.rows.end());
}

// Runs a bound statement once and readies it for the next row.
int Run(sqlite3_stmt* s) {
  // The step's result is kept before the reset. Clearing the bindings stops a value of one row
  // from reaching the next.
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}
}  // namespace

// Takes over the connection, which the destructor closes. The key is only needed to build the
// cipher, so the caller may wipe its copy afterwards.
PrefsFile::PrefsFile(sqlite3* db, std::span<const unsigned char> key, bool readOnly)
    : db_(db), cipher_(std::make_unique<PrefsCipher>(key)), readOnly_(readOnly) {}

PrefsFile::~PrefsFile() {
  for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
  sqlite3_close_v2(db_);
}

sqlite3_stmt* PrefsFile::Cached(Statement which, int& rc) {
  static constexpr const char* kSql[kStatements] = {
      "INSERT OR REPLACE INTO plain(key, type, value) VALUES(?1, ?2, ?3)",
      "DELETE FROM plain WHERE key = ?1",
      "INSERT OR REPLACE INTO obscured(id, blob) VALUES(?1, ?2)",
      "DELETE FROM obscured WHERE id = ?1",
      "INSERT OR REPLACE INTO meta(name, value) VALUES(?1, ?2)",
  };
  rc = SQLITE_OK;
  if (!statements_[which]) rc = sqlite3_prepare_v2(db_, kSql[which], -1, &statements_[which], nullptr);
  return statements_[which];
}

std::unique_ptr<PrefsFile> PrefsFile::Open(const std::string& path, KeyStore& keys, Entries& plain,
                                           Entries& obscured) {
  plain.clear();
  obscured.clear();
  if (!PrefsCipher::Init()) {
    Say("cannot start libsodium; the stores live in memory only and will not be saved");
    return nullptr;
  }
  ReportDamagedLog(path);
  const bool readOnly = WritesRefused(path);
  if (readOnly) Say("the data folder refuses writes: the store is read as it is and nothing can be saved");
  Failure f;
  // The second round is reached only after a broken file was moved aside; it finds the path free
  // and creates a new store there.
  for (int round = 0; round < 2; ++round) {
    const bool existed = Exists(path);
    if (readOnly && !existed) {
      Say("the data folder is read-only and holds no store; the game starts on defaults and nothing can be "
          "saved");
      return nullptr;
    }
    f = Failure{};
    Meta m;
    if (sqlite3* db = Connect(path, readOnly, m, f)) {
      PrefsCipher::Bytes key;
      bool haveKey = true;
      std::string readOnlyWhy = readOnly ? "the data folder is read-only" : "";
      // A store of the first format opens with the key it carries. The key store is not asked
      // until Migrate puts a new key there.
      if (m.format == kLegacyFormat) {
        key = m.legacyKey;
      } else {
        std::string problem;
        const KeyStore::Status status = keys.Load(key, problem);
        // The key may be readable again at a later start, so it is not replaced. Going read-only
        // keeps the rows sealed under it from being mixed with rows under another key.
        if (status == KeyStore::Status::Unreadable) {
          haveKey = false;
          key = PrefsCipher::NewInstallKey();  // seals nothing: the store is not written
          if (readOnlyWhy.empty()) readOnlyWhy = "the key cannot be read (" + problem + ")";
          Say(keys.Where() + ": " + problem + "; the obscured entries read as absent and nothing is saved");
        } else if (status == KeyStore::Status::Missing) {
          // With no tables yet a missing key is just a first start, so nothing is logged.
          if (m.objects > 0) Say(keys.Where() + ": " + problem + "; the obscured entries read as absent");
          key = PrefsCipher::NewInstallKey();
          // The key is stored before anything is sealed under it. In the other order, an end of
          // the process in between would leave rows that no key opens.
          if (!readOnly && !keys.Save(key, problem)) {
            readOnlyWhy = "the key cannot be kept (" + problem + ")";
            Say(keys.Where() + ": " + readOnlyWhy + "; nothing is saved");
          }
        }
      }
      const bool refused = !readOnlyWhy.empty();
      if (m.objects == 0) {
        PrefsCipher cipher(key);
        if (refused || !CreateSchema(db, cipher, f)) {
          if (refused) Say("cannot make a store at " + path + ": " + readOnlyWhy);
          CloseUntouched(db);
          break;
        }
        // Validate did not run on the empty file, so the header has to be supplied here; without
        // one Load would report it missing. It has another nonce than the stored copy, but both
        // open to counter 0 and no rows.
        m.header = cipher.SealHeader({});
      }
      // From here the object owns the connection, so the failure path below must not close it by
      // hand.
      std::unique_ptr<PrefsFile> file(new PrefsFile(db, key, refused));
      file->readOnlyWhy_ = readOnlyWhy;
      sodium_memzero(key.data(), key.size());
      const int rc = file->Load(plain, obscured, m.format == kLegacyFormat, haveKey, m.header);
      if (rc == SQLITE_OK) {
        // The entries are already loaded, so the file is returned even if the upgrade fails; it
        // has then turned itself read-only.
        if (m.format == kLegacyFormat && !refused) file->Migrate(keys, obscured);
        return file;
      }
      Fail(f, db, rc, "cannot read the entries");
      // The object goes at the end of this block and closes the connection, so the setting must
      // come first. The file is then closed and unchanged by the time it may be renamed.
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      plain.clear();
      obscured.clear();
    }
    // A failure to open is not broken by its code alone. SQLITE_CANTOPEN_ISDIR is 526, and 526 &
    // 0xff is 14, SQLITE_CANTOPEN; Unopenable then finds a folder at the path and the name is
    // cleared for a new store.
    if ((f.rc & 0xff) == SQLITE_CANTOPEN && Unopenable(path)) f.broken = true;
    if (!f.broken || !existed || readOnly) break;
    auto kept = MoveAside(path);
    if (!kept) {
      Say(path + " is not a valid store (" + f.reason +
          ") and could not be moved aside; starting on defaults, nothing will be saved");
      return nullptr;
    }
    Say(path + " is not a valid store (" + f.reason + "); kept it as " + *kept + " and starting on defaults");
  }
  Say("cannot use " + path + " (" + f.reason + "); the stores live in memory only and will not be saved");
  return nullptr;
}

int PrefsFile::Load(Entries& plain, Entries& obscured, bool legacy, bool haveKey,
                    const std::optional<PrefsCipher::Bytes>& headerBlob) {
  int rc;
  Stmt rows = Prepare(db_, "SELECT key, type, value FROM plain", rc);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const std::string key = Text(rows.get(), 0);
    if (auto value = PlainValue(rows.get()))
      plain[key] = std::move(*value);
    else
      Say("entry \"" + key + "\" has an unreadable value; it reads as absent");
  }
  if (rc != SQLITE_DONE) return rc;

  // Which rows the last save wrote, and with which counter. Without it no row can be told
  // from a replay, so none is taken.
  bool headerOk = legacy;
  if (!legacy && haveKey) {
    std::string problem;
    if (headerBlob) {
      if (auto h = cipher_->OpenHeader(*headerBlob, problem)) {
        header_ = std::move(*h);
        headerOk = true;
      }
    } else {
      problem = "is missing";
    }
    if (!headerOk) header_ = {};
    if (!headerOk)
      Say("the sealed header of the obscured entries " + problem + "; every obscured entry reads as absent");
  }

  rows = Prepare(db_, "SELECT id, blob FROM obscured", rc);
  if (rc != SQLITE_OK) return rc;
  int unread = 0;
  const uint64_t saved = header_.counter;
  uint64_t newest = saved;
  Entries taken;
  std::set<PrefsCipher::Id> good, present;
  // What a row that is gone or does not check out reads as.
  auto instead = [this](const PrefsCipher::Id& id) {
    auto listed = header_.rows.find(id);
    return listed != header_.rows.end() && listed->second.entry ? "it reads as the last save left it"
                                                                : "it reads as absent";
  };
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    if (!haveKey) {
      ++unread;
      continue;
    }
    const auto id = Blob(rows.get(), 0);
    std::string problem;
    auto sealed = cipher_->Open(id, Blob(rows.get(), 1), problem, legacy);
    if (sealed) newest = std::max(newest, sealed->counter);
    PrefsCipher::Id rowId{};
    if (id.size() == rowId.size()) std::copy(id.begin(), id.end(), rowId.begin());
    present.insert(rowId);
    if (sealed && !legacy && headerOk) {
      auto listed = header_.rows.find(rowId);  // Open checked the id's size
      if (listed == header_.rows.end()) {
        problem = "was not written by this store (copied in)";
        sealed.reset();
      } else if (listed->second.counter != sealed->counter) {
        problem = "is older than the last save that wrote it (replayed or copied back)";
        sealed.reset();
      }
    }
    if (sealed && headerOk) {
      good.insert(rowId);
      // A header sealed before the copies were kept gets them from the rows that check out.
      if (auto listed = header_.rows.find(rowId); listed != header_.rows.end())
        listed->second.entry = sealed->entry;
      taken[std::move(sealed->entry.key)] = std::move(sealed->entry.value);
    } else if (!problem.empty()) {
      Say("obscured entry " + Hex(id, 8) + " " + problem + "; " + instead(rowId));
    }
  }
  if (unread > 0)
    Say(std::to_string(unread) + " obscured entries cannot be read without their key; they read as absent");
  if (!legacy && headerOk && newest > saved) {
    // An entry written after the header's save: the header itself was put back from an older one.
    Say("the sealed header of the obscured entries is older than an entry it should list (copied back); "
        "every obscured entry reads as absent");
    taken.clear();
    header_.rows.clear();
  }
  // Rows the last save wrote that are gone, or did not check out: the header's copy stands for
  // them, so neither deleting a row nor spoiling it resets a value to a default.
  bool lost = false;
  for (const auto& [id, row] : header_.rows) {
    if (!haveKey || legacy || good.count(id)) continue;
    if (!present.count(id))
      Say("tamper: obscured entry " + Hex(id, 8) +
          " was deleted from the file after the last save wrote it; " + instead(id));
    if (row.entry) {
      taken[row.entry->key] = row.entry->value;
      repaired_.push_back(row.entry->key);
    } else {
      lost = true;
    }
  }
  if (lost) {
    // A header from before the copies cannot say what a spoiled row held: none of it is taken,
    // so no single value falls back to a default on its own.
    Say("tamper: the obscured entries do not match their header; every obscured entry reads as absent");
    taken.clear();
    repaired_.clear();
  }
  obscured.merge(taken);
  // Every later save counts on from the newest counter seen, so no old blob can match it.
  header_.counter = newest;
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void PrefsFile::Migrate(KeyStore& keys, const Entries& obscured) {
  // A new key: the old one was in the clear in this file, and in every copy ever made of it.
  PrefsCipher::Bytes key = PrefsCipher::NewInstallKey();
  std::string problem;
  if (!keys.Save(key, problem)) {
    readOnly_ = true;
    readOnlyWhy_ = "the key cannot be kept apart from the store (" + problem + ")";
    Say(keys.Where() + ": " + readOnlyWhy_ + "; the store is read as it is and nothing is saved");
    return;
  }
  auto next = std::make_unique<PrefsCipher>(key);
  sodium_memzero(key.data(), key.size());
  PrefsCipher::Header header{1, {}};
  // The old key's bytes must not linger in the file's free pages.
  sqlite3_exec(db_, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE; DELETE FROM obscured;", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    Stmt put = Prepare(db_, "INSERT INTO obscured(id, blob) VALUES(?1, ?2)", rc);
    for (auto it = obscured.begin(); rc == SQLITE_OK && it != obscured.end(); ++it) {
      const auto id = next->KeyId(it->first);
      const auto blob = next->Seal(it->first, it->second, header.counter);
      header.rows[id] = {header.counter, PrefEntry{it->first, it->second}};
      rc = sqlite3_bind_blob(put.get(), 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
      if (rc == SQLITE_OK)
        rc = sqlite3_bind_blob(put.get(), 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      if (rc == SQLITE_OK) rc = Run(put.get());
    }
  }
  if (rc == SQLITE_OK) {
    Stmt meta = Prepare(db_, "INSERT OR REPLACE INTO meta(name, value) VALUES(?1, ?2)", rc);
    const auto sealed = next->SealHeader(header);
    if (rc == SQLITE_OK) {
      sqlite3_bind_text(meta.get(), 1, kHeaderRow, -1, SQLITE_STATIC);
      sqlite3_bind_blob(meta.get(), 2, sealed.data(), static_cast<int>(sealed.size()), SQLITE_TRANSIENT);
      rc = Run(meta.get());
    }
  }
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db_,
                      "DELETE FROM meta WHERE name = 'install_key';"
                      "UPDATE meta SET value = 2 WHERE name = 'format'; COMMIT;",
                      nullptr, nullptr, nullptr);
  sqlite3_exec(db_, "PRAGMA secure_delete=OFF", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    readOnly_ = true;
    readOnlyWhy_ = std::string("the store could not be upgraded (") + sqlite3_errmsg(db_) + ")";
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    Say(readOnlyWhy_ + "; it is read as it is and nothing is saved until the next start");
    return;
  }
  cipher_ = std::move(next);
  header_ = std::move(header);
  Checkpoint();
  Say("moved the obscured entries' key out of the store into " + keys.Where());
}

void PrefsFile::Checkpoint() {
  // TRUNCATE copies the log into the main file and then cuts it to zero bytes. A busy or failed
  // checkpoint loses nothing, because the commits stay in the log.
  if (!readOnly_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool PrefsFile::Commit(const Changes& changes, std::string& problem) {
  if (readOnly_) {
    problem = readOnlyWhy_;
    return false;
  }
  // The header this save leaves. header_ stays the last committed one until the commit lands;
  // next_ (the one before) is brought up to it rather than built afresh.
  const bool obscuredChanged = changes.wipe || !changes.obscured.empty();
  if (obscuredChanged) {
    Assign(next_, header_);
    ++next_.counter;
    if (changes.wipe) next_.rows.clear();
  }
  // Bound values stay in place until their statement has run (which clears its bindings).
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && changes.wipe)
    rc = sqlite3_exec(db_, "DELETE FROM plain; DELETE FROM obscured;", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && !changes.plain.empty()) {
    sqlite3_stmt* put = Cached(kPutPlain, rc);
    sqlite3_stmt* del = rc == SQLITE_OK ? Cached(kDeletePlain, rc) : nullptr;
    for (const Change& change : changes.plain) {
      if (rc != SQLITE_OK) break;
      sqlite3_stmt* s = change.value ? put : del;
      rc = sqlite3_bind_text(s, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
      if (rc == SQLITE_OK && change.value) rc = BindPlain(s, *change.value);
      if (rc == SQLITE_OK) rc = Run(s);
    }
  }
  if (rc == SQLITE_OK && !changes.obscured.empty()) {
    sqlite3_stmt* put = Cached(kPutObscured, rc);
    sqlite3_stmt* del = rc == SQLITE_OK ? Cached(kDeleteObscured, rc) : nullptr;
    for (const Change& change : changes.obscured) {
      if (rc != SQLITE_OK) break;
      sqlite3_stmt* s = change.value ? put : del;
      const auto id = cipher_->KeyId(change.key);
      rc = sqlite3_bind_blob(s, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
      if (rc == SQLITE_OK && change.value) {
        cipher_->Seal(change.key, *change.value, next_.counter, blob_);
        PrefsCipher::Listed& row = next_.rows[id];
        row.counter = next_.counter;
        if (row.entry) {
          row.entry->key.assign(change.key);
          row.entry->value = *change.value;
        } else {
          row.entry = PrefEntry{std::string(change.key), *change.value};
        }
        rc = sqlite3_bind_blob(s, 2, blob_.data(), static_cast<int>(blob_.size()), SQLITE_STATIC);
      } else if (rc == SQLITE_OK) {
        next_.rows.erase(id);
      }
      if (rc == SQLITE_OK) rc = Run(s);
    }
  }
  if (rc == SQLITE_OK && obscuredChanged) {
    sqlite3_stmt* meta = Cached(kPutMeta, rc);
    if (rc == SQLITE_OK) {
      cipher_->SealHeader(next_, blob_);
      sqlite3_bind_text(meta, 1, kHeaderRow, -1, SQLITE_STATIC);
      sqlite3_bind_blob(meta, 2, blob_.data(), static_cast<int>(blob_.size()), SQLITE_STATIC);
      rc = Run(meta);
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    if (obscuredChanged) std::swap(header_, next_);
    return true;
  }
  problem = sqlite3_errmsg(db_);
  for (sqlite3_stmt* s : statements_) {  // none may keep a binding into the caller's stores
    if (!s) continue;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  Say("could not save (" + problem + "); the changes stay in memory and go with the next save");
  return false;
}

}  // namespace engine
