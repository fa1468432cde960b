// The stores opening an arbitrary prefs.db (and, when the input says so, an arbitrary
// write-ahead log beside it): they must open, read, save, and keep what they saved.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"

namespace fs = std::filesystem;
using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::PrefsDatabase;

namespace {
// The static initializer runs once per process: the first call deletes any folder left under the
// same name, and later calls only return the path. The process id keeps fuzzers running side by
// side out of each other's files.
const fs::path& Dir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("brickshot-fuzz-store-" + std::to_string(getpid()));
    fs::remove_all(d);
    return d;
  }();
  return dir;
}

// The stream is a temporary, so it is flushed and closed when the statement ends, before the
// database opens the file.
void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

void Require(bool ok, const char* what) {
  if (ok) return;
  // Echo is off during a run, so the kept log lines are printed here before the abort, or they
  // would be lost with the process.
  for (const auto& line : engine::Log::Lines()) fprintf(stderr, "%s\n", line.c_str());
  fprintf(stderr, "fuzz_store: broken promise: %s\n", what);
  std::abort();
}

// Every read the game makes, on whatever came out of the file.
void ReadAll() {
  // Each key goes through getters of several types whatever type the file gave it, so mismatched
  // reads are exercised too.
  for (const auto& e : PrefsDatabase::PlainEntries()) {
    PlayerPrefs::GetInt(e.key);
    PlayerPrefs::GetFloat(e.key);
    PlayerPrefs::GetString(e.key);
  }
  for (const auto& e : PrefsDatabase::ObscuredEntries()) {
    ObscuredPrefs::GetInt(e.key);
    ObscuredPrefs::GetString(e.key);
    ObscuredPrefs::GetColor(e.key);
  }
  // These fixed keys are read even when the file holds none of them, which covers reads of absent
  // keys.
  for (const char* key : {"b", "j", "h", "i", "m", "diamonds", "UsingColor", "selectedSize"}) {
    PlayerPrefs::GetInt(key);
    PlayerPrefs::GetString(key);
    ObscuredPrefs::GetInt(key);
    ObscuredPrefs::GetColor(key);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  // Closing comes before the folder is removed, so no open database carries over from the previous
  // input.
  PrefsDatabase::Close();
  fs::remove_all(Dir());
  fs::create_directories(Dir());
  engine::Paths::SetDataDir(Dir().string());

  FuzzedDataProvider in(data, size);
  const bool withWal = in.ConsumeBool();
  // With a log wanted, the database bytes end at a backslash followed by a different character,
  // and what remains becomes the log. Otherwise everything left is the database.
  const std::string db = withWal ? in.ConsumeRandomLengthString(size) : in.ConsumeRemainingBytesAsString();
  Write(Dir() / "prefs.db", db);
  if (withWal) Write(Dir() / "prefs.db-wal", in.ConsumeRemainingBytesAsString());

  PrefsDatabase::Open();
  ReadAll();
  PlayerPrefs::SetInt("b", 7);
  PlayerPrefs::SetString("h", "1,2,3");
  ObscuredPrefs::SetInt("diamonds", 42);
  ObscuredPrefs::SetColor("UsingColor", {1, 2, 3, 4});
  PlayerPrefs::Save();
  // A damaged file may make saving impossible, but the store has to say so in the log. The checks
  // after the reopening are skipped only then, so a silent loss still aborts.
  const bool saved = !engine::Log::Contains("will not be saved") && !engine::Log::Contains("memory only") &&
                     !engine::Log::Contains("could not save");

  // A restart: what was saved is there, whatever the file held before.
  PrefsDatabase::Close();
  PrefsDatabase::Open();
  ReadAll();
  if (saved) {
    Require(PlayerPrefs::GetInt("b") == 7, "a saved int survives a restart");
    Require(PlayerPrefs::GetString("h") == "1,2,3", "a saved string survives a restart");
    Require(ObscuredPrefs::GetInt("diamonds") == 42, "a saved obscured int survives a restart");
    Require(ObscuredPrefs::GetColor("UsingColor") == engine::Color32{1, 2, 3, 4},
            "a saved colour survives a restart");
  }
  PrefsDatabase::Close();
  return 0;
}
