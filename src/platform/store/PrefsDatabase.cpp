#include "platform/store/PrefsDatabase.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/store/ChangedKeys.h"
#include "platform/store/FileKeyStore.h"
#include "platform/store/PersistentStorage.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsFile.h"

namespace engine {
namespace {
struct Store {
  PrefsFile::Entries entries;
  ChangedKeys changed;  // written or deleted since the last save
};

struct State {
  bool open = false;
  std::unique_ptr<PrefsFile> file;  // null: memory only
  Store plain, obscured;
  bool wiped = false;  // DeleteAll since the last save
  bool toldUnsaved = false;
  std::string lastProblem;     // why the last save wrote nothing, or empty
  bool failing = false;        // the last commit was refused by the file
  PrefsFile::Changes pending;  // refilled for each save
};
// Saves held by open PrefsTransactions; not part of State, which a Close resets.
int holds = 0;
bool heldSave = false;

State& S() {
  static State s;
  return s;
}

// The platform keeps the stores when the app goes to the background, loses focus or quits: a
// phone may end a backgrounded app without another word.
struct SaveOnLeave : EngineSystem {
  void OnApplicationPause(bool paused) override {
    if (paused) Save();
  }
  void OnApplicationFocus(bool focused) override {
    if (!focused) Save();
  }
  void OnApplicationQuit() override {
    Save();
    if (S().file) S().file->Checkpoint();  // the next start reads one file, no log to replay
    PersistentStorage::Flush();
  }
  static void Save() {
    if (S().open) PlayerPrefs::Save();
  }
};

void WatchTheApp() {
  // Never destroyed: the engine's system list outlives everything else.
  static SaveOnLeave* watcher = [] {
    auto* w = new SaveOnLeave();
    Engine::AddSystem(w);
    return w;
  }();
  (void)watcher;
}

State& Ready() {
  if (!S().open) PrefsDatabase::Open();
  return S();
}

Store& Of(bool plain) { return plain ? Ready().plain : Ready().obscured; }

std::vector<PrefEntry> List(const Store& store) {
  std::vector<PrefEntry> out;
  out.reserve(store.entries.size());
  for (const auto& [key, value] : store.entries) out.push_back({key, value});
  return out;
}

void Pending(const Store& store, std::vector<PrefsFile::Change>& out) {
  out.clear();
  for (const std::string& key : store.changed) {
    auto it = store.entries.find(key);
    out.push_back({key, it == store.entries.end() ? nullptr : &it->second});
  }
}

// Writes `value` as the entry of `key`; an entry of the same type is assigned in place.
template <class T, class V>
void Write(Store& store, std::string_view key, const V& value) {
  auto it = store.entries.find(key);
  if (it == store.entries.end())
    store.entries.emplace(std::string(key), T(value));
  else if (T* same = std::get_if<T>(&it->second))
    *same = value;
  else
    it->second.emplace<T>(value);
  store.changed.Insert(key);
}
}  // namespace

void PrefsDatabase::Open() {
  auto& s = S();
  if (s.open) return;
  WatchTheApp();
  s = State{};
  FileKeyStore keys(Paths::DataDir() + "/prefs.key");
  s.file = PrefsFile::Open(FilePath(), keys, s.plain.entries, s.obscured.entries);
  if (s.file)
    for (const std::string& key : s.file->Repaired()) s.obscured.changed.Insert(key);  // rows written again
  s.open = true;
}

void PrefsDatabase::Close() { S() = State{}; }

bool PrefsDatabase::IsOpen() { return S().open; }

void PrefsDatabase::DetachFile() {
  auto& s = Ready();
  // Deliberately leaked: closing it here would act on the parent's connection and locks.
  [[maybe_unused]] PrefsFile* leaked = s.file.release();
  s.toldUnsaved = true;
}

std::string PrefsDatabase::FilePath() { return Paths::DataDir() + "/prefs.db"; }

std::vector<PrefEntry> PrefsDatabase::PlainEntries() { return List(Ready().plain); }
std::vector<PrefEntry> PrefsDatabase::ObscuredEntries() { return List(Ready().obscured); }

const PrefValue* PrefsDatabase::Find(Space space, std::string_view key) {
  auto& store = Of(space == Space::Plain);
  auto it = store.entries.find(key);
  return it == store.entries.end() ? nullptr : &it->second;
}

void PrefsDatabase::Put(Space space, std::string_view key, int value) {
  Write<int>(Of(space == Space::Plain), key, value);
}
void PrefsDatabase::Put(Space space, std::string_view key, float value) {
  Write<float>(Of(space == Space::Plain), key, value);
}
void PrefsDatabase::Put(Space space, std::string_view key, Color32 value) {
  Write<Color32>(Of(space == Space::Plain), key, value);
}
void PrefsDatabase::PutString(Space space, std::string_view key, std::string_view value) {
  Write<std::string>(Of(space == Space::Plain), key, value);
}

void PrefsDatabase::Remove(Space space, std::string_view key) {
  auto& store = Of(space == Space::Plain);
  // Marked even when absent, so a row that could not be read goes too.
  if (auto it = store.entries.find(key); it != store.entries.end()) store.entries.erase(it);
  store.changed.Insert(key);
}

void PrefsDatabase::RemoveAll() {
  auto& s = Ready();
  s.plain = Store{};
  s.obscured = Store{};
  s.wiped = true;
}

void PrefsDatabase::HoldSaves() { ++holds; }

void PrefsDatabase::ReleaseSaves() {
  if (holds > 0 && --holds == 0 && heldSave) {
    heldSave = false;
    Save();
  }
}

bool PrefsDatabase::Save() {
  if (holds > 0) {
    heldSave = true;  // made when the outermost transaction ends
    return true;
  }
  auto& s = Ready();
  s.lastProblem.clear();
  if (!s.wiped && s.plain.changed.Empty() && s.obscured.changed.Empty()) return true;
  if (!s.file) {
    s.lastProblem = "there is no usable store file";
    if (!s.toldUnsaved) Log::Write("Preferences: no usable file; changes are kept in memory only");
    s.toldUnsaved = true;
    return false;
  }
  if (s.file->ReadOnly()) {
    s.lastProblem = s.file->ReadOnlyWhy();
    if (!s.toldUnsaved) Log::Write("Preferences: nothing can be saved: " + s.lastProblem);
    s.toldUnsaved = true;
    return false;
  }
  PrefsFile::Changes& changes = s.pending;
  changes.wipe = s.wiped;
  Pending(s.plain, changes.plain);
  Pending(s.obscured, changes.obscured);
  if (!s.file->Commit(changes, s.lastProblem)) {  // kept pending: the next save tries again
    s.failing = true;
    saveFailed.Invoke();
    return false;
  }
  s.failing = false;
  PersistentStorage::Flush();
  s.wiped = false;
  s.plain.changed.Clear();
  s.obscured.changed.Clear();
  return true;
}

bool PrefsDatabase::SaveNow(std::string& problem) {
  const bool ok = Save();
  problem = S().lastProblem;
  return ok;
}

bool PrefsDatabase::SaveFailing() { return S().failing; }

bool PrefsDatabase::CanSave() {
  auto& s = Ready();
  return s.file && !s.file->ReadOnly();
}

}  // namespace engine
