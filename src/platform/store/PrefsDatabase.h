#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/store/PrefEntry.h"

namespace engine {

// Holds both preference stores in memory and keeps them in <data folder>/prefs.db.
//
// Reads and writes go to memory and are seen at once. A save (from either store) writes every
// change of both stores in one SQLite transaction: the file holds either everything up to the
// last save or everything up to the one before, never a mix.
//
// DeleteAll empties both stores in memory at once and reaches the file with the next save,
// like any other write: a crash before that save leaves the last saved progress whole, and an
// erase followed by the first-run writes lands on disk as one transaction, never as an empty
// store the first-run set-up has not filled yet.
//
// Obscured entries are sealed under a random per-install key kept apart from the file, in
// `prefs.key` beside it (FileKeyStore; see PrefsFile).
//
// Main thread only. Nothing here throws: file problems become log lines and the stores carry
// on in memory.
class PrefsDatabase {
 public:
  enum class Space { Plain, Obscured };

  // Opens the file and loads both stores; any store call opens it first when needed.
  static void Open();
  // Drops the stores from memory without saving, as the process ending would; the next use
  // opens the file again.
  static void Close();
  static bool IsOpen();
  // For a forked copy of the process that must never write: lets go of the file without
  // closing it (the parent still owns it); the stores carry on in memory, unsaved and silent.
  static void DetachFile();
  // The file of the current data folder.
  static std::string FilePath();
  // Saves both stores now; false, with the reason, when the changes could not be written
  // (they stay in memory for the next save).
  static bool SaveNow(std::string& problem);
  // False when no save can ever land this run: no usable file, or one that refuses writes (a
  // read-only folder). The stores are still read as the file holds them.
  static bool CanSave();
  // The last save could not be written to a file that takes saves (a full disk, an I/O error):
  // its changes wait in memory, and every later save tries them again.
  static bool SaveFailing();
  // Raised at each such failed save.
  static inline Event<> saveFailed;
  // Every entry, decoded, in key order.
  static std::vector<PrefEntry> PlainEntries();
  static std::vector<PrefEntry> ObscuredEntries();

 private:
  friend class PlayerPrefs;
  friend class ObscuredPrefs;
  friend class PrefsTransaction;

  // While held, a save only notes that one is due; the last release makes it.
  static void HoldSaves();
  static void ReleaseSaves();

  static const PrefValue* Find(Space space, std::string_view key);
  // The value when it is there with the type asked for, else `def`.
  template <class T>
  static T Read(Space space, std::string_view key, const T& def) {
    const PrefValue* v = Find(space, key);
    const T* typed = v ? std::get_if<T>(v) : nullptr;
    return typed ? *typed : def;
  }
  // A key written again keeps its entry, and a text its buffer: the same keys written turn
  // after turn allocate nothing.
  static void Put(Space space, std::string_view key, int value);
  static void Put(Space space, std::string_view key, float value);
  static void Put(Space space, std::string_view key, Color32 value);
  static void PutString(Space space, std::string_view key, std::string_view value);
  static void Remove(Space space, std::string_view key);
  static void RemoveAll();
  static bool Save();
};

}  // namespace engine
