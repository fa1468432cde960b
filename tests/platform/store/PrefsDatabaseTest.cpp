#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/PrefsTransaction.h"
#include "platform/store/StoreTest.h"

using engine::Color32;
using engine::Log;
using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::PrefEntry;
using engine::PrefsDatabase;

namespace {

class PrefsDatabaseTest : public StoreTest {
 protected:
  // A player with some progress, all saved.
  static void SavedProgress() {
    // Puts two entries into each store, so that a test can change one and remove the other.
    PlayerPrefs::SetInt("b", 4);
    PlayerPrefs::SetString("h", "1,2,3");
    ObscuredPrefs::SetInt("diamonds", 75);
    ObscuredPrefs::SetColor("UsingColor", {255, 255, 255, 255});
    PlayerPrefs::Save();
  }
  static void ExpectSavedProgress() {
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("h"), "1,2,3");
    EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 75);
    EXPECT_EQ(ObscuredPrefs::GetColor("UsingColor"), (Color32{255, 255, 255, 255}));
  }
};

TEST_F(PrefsDatabaseTest, ASaveOfEitherStoreMakesBothDurable) {
  // The save is taken as a function pointer so that the same steps run once through each class.
  const std::vector<std::pair<const char*, void (*)()>> saves = {
      {"PlayerPrefs::Save", &PlayerPrefs::Save}, {"ObscuredPrefs::Save", &ObscuredPrefs::Save}};
  int round = 0;
  for (const auto& [name, save] : saves) {
    SCOPED_TRACE(name);
    // Gives each pass its own values: 1, 0.5, 10 and "S" first, then 2, 1.0, 20 and "XL". What the
    // first pass left in the file therefore cannot satisfy the second.
    ++round;
    PlayerPrefs::SetInt("b", round);
    PlayerPrefs::SetFloat("m", 0.5f * round);
    ObscuredPrefs::SetInt("diamonds", 10 * round);
    ObscuredPrefs::SetString("selectedSize", round == 1 ? "S" : "XL");
    save();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("b"), round);
    EXPECT_EQ(PlayerPrefs::GetFloat("m"), 0.5f * round);
    EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 10 * round);
    EXPECT_EQ(ObscuredPrefs::GetString("selectedSize"), round == 1 ? "S" : "XL");
  }
}

// Saves one after another in one run, as turns make them: the stores keep their entries,
// buffers, statements and sealed header from one save to the next. After any number of such
// saves the file holds exactly what memory held at the last one, and nothing reads as tampered.
TEST_F(PrefsDatabaseTest, EverySaveOfARunLandsWhole) {
  const std::vector<void (*)()> turns = {
      [] {
        PlayerPrefs::SetString("h", "1,2,3");
        PlayerPrefs::SetInt("continuesPlaying", 1);
        ObscuredPrefs::SetString("ColorsBought", "a");
      },
      [] {  // longer texts than the buffers hold
        PlayerPrefs::SetString("h", std::string(300, '7'));
        PlayerPrefs::SetInt("continuesPlaying", 2);
        ObscuredPrefs::SetString("ColorsBought", "a much longer list of the colours bought");
      },
      [] {  // shorter ones, a key changing type, deletions in both stores
        PlayerPrefs::SetString("h", "9");
        PlayerPrefs::SetFloat("continuesPlaying", 2.5f);
        PlayerPrefs::DeleteKey("b");
        ObscuredPrefs::DeleteKey("diamonds");
        ObscuredPrefs::DeleteKey("UsingColor");
        ObscuredPrefs::SetInt("ColorsBought", 3);
      },
      [] {  // one deleted key back, the other still gone
        PlayerPrefs::SetInt("b", 5);
        ObscuredPrefs::SetInt("diamonds", 3);
      },
      [] { PlayerPrefs::SetInt("e", 900); },  // the plain store alone: the header stays
      [] {
        ObscuredPrefs::SetInt("diamonds", 4);
        ObscuredPrefs::SetColor("UsingColor", {1, 2, 3, 4});
        PlayerPrefs::SetString("h", "");
      },
  };
  for (std::size_t n = 1; n <= turns.size(); ++n) {
    SCOPED_TRACE(std::to_string(n) + " saves");
    PlayerPrefs::DeleteAll();
    SavedProgress();
    Restart();  // a fresh run on that progress
    for (std::size_t t = 0; t < n; ++t) {
      turns[t]();
      PlayerPrefs::Save();
    }
    const std::vector<PrefEntry> plain = PrefsDatabase::PlainEntries();
    const std::vector<PrefEntry> obscured = PrefsDatabase::ObscuredEntries();
    Restart();
    Log::Clear();
    EXPECT_EQ(PrefsDatabase::PlainEntries(), plain);
    EXPECT_EQ(PrefsDatabase::ObscuredEntries(), obscured);
    EXPECT_TRUE(Log::Lines().empty()) << LogText();
  }
}

TEST_F(PrefsDatabaseTest, UnsavedWritesAreGoneAfterARestart) {
  SavedProgress();
  // Covers the three kinds of pending change, an overwrite, a deletion and a new key, in both
  // stores.
  PlayerPrefs::SetInt("b", 9);
  PlayerPrefs::DeleteKey("h");
  PlayerPrefs::SetInt("j", 1);
  ObscuredPrefs::SetInt("diamonds", 0);
  ObscuredPrefs::DeleteKey("UsingColor");
  ObscuredPrefs::SetInt("mustRevert", 1);
  Restart();
  ExpectSavedProgress();
  EXPECT_FALSE(PlayerPrefs::HasKey("j"));
  EXPECT_FALSE(ObscuredPrefs::HasKey("mustRevert"));
}

// The process dies without closing anything: what was saved is in the write-ahead log and
// survives, what came after is gone.
TEST_F(PrefsDatabaseTest, AKilledProcessKeepsWhatWasSaved) {
  // Closes the database before the fork, since an SQLite connection must not be carried into a
  // child process; parent and child each open their own on first use.
  Restart();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SavedProgress();
    // Written after the save, so these values exist only in the child's memory and must not show
    // up in the parent.
    PlayerPrefs::SetInt("b", 99);
    ObscuredPrefs::SetInt("diamonds", 1);
    // _Exit skips static destructors and exit handlers, so nothing gets a chance to close the
    // database, and the child does not run on into the parent's checks.
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(std::filesystem::exists(Db() + "-wal"));  // not checkpointed: a real crash state
  ExpectSavedProgress();
}

TEST_F(PrefsDatabaseTest, DeleteAllEmptiesBothStoresAtOnce) {
  SavedProgress();
  PlayerPrefs::SetInt("j", 1);  // unsaved, wiped all the same
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("j"));
  EXPECT_FALSE(ObscuredPrefs::HasKey("diamonds"));
  EXPECT_EQ(ObscuredPrefs::GetColor("UsingColor"), (Color32{0, 0, 0, 1}));
  // The listings must be empty as well, so that an entry with a key not asked for above would
  // still be noticed.
  EXPECT_TRUE(PrefsDatabase::PlainEntries().empty());
  EXPECT_TRUE(PrefsDatabase::ObscuredEntries().empty());
}

TEST_F(PrefsDatabaseTest, DeleteAllReachesTheFileWithTheNextSave) {
  SavedProgress();
  PlayerPrefs::DeleteAll();
  Restart();  // no save: the erase is lost like any unsaved write, the progress is whole
  ExpectSavedProgress();

  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("already11229", 1);
  ObscuredPrefs::SetInt("RGBA(255, 255, 255, 255)", 1);
  ObscuredPrefs::Save();
  Restart();
  EXPECT_EQ(PrefsDatabase::PlainEntries(), (std::vector<PrefEntry>{{"already11229", 1}}));
  EXPECT_EQ(PrefsDatabase::ObscuredEntries(), (std::vector<PrefEntry>{{"RGBA(255, 255, 255, 255)", 1}}));
}

TEST_F(PrefsDatabaseTest, EntriesAreListedDecodedInKeyOrder) {
  PlayerPrefs::SetString("h", "0,1");
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetFloat("m", 1.25f);
  ObscuredPrefs::SetColor("UsingColor", {1, 2, 3, 4});
  ObscuredPrefs::SetInt("diamonds", 5);
  ObscuredPrefs::SetString("selectedSize", "M");
  // The order is by bytes, not by time of writing: h, b, m is listed as b, h, m, and "UsingColor"
  // comes before "diamonds" because capital letters sort first in ASCII.
  const std::vector<PrefEntry> plain = {{"b", 2}, {"h", std::string("0,1")}, {"m", 1.25f}};
  const std::vector<PrefEntry> obscured = {
      {"UsingColor", Color32{1, 2, 3, 4}}, {"diamonds", 5}, {"selectedSize", std::string("M")}};
  EXPECT_EQ(PrefsDatabase::PlainEntries(), plain);
  EXPECT_EQ(PrefsDatabase::ObscuredEntries(), obscured);
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PrefsDatabase::PlainEntries(), plain);
  EXPECT_EQ(PrefsDatabase::ObscuredEntries(), obscured);
}

TEST_F(PrefsDatabaseTest, OpensLazilyAndCloseDropsTheMemory) {
  EXPECT_FALSE(PrefsDatabase::IsOpen());
  PlayerPrefs::SetInt("b", 1);
  EXPECT_TRUE(PrefsDatabase::IsOpen());
  // Opening alone creates the file; nothing has been saved yet, which is why "b" is gone after the
  // restart.
  EXPECT_TRUE(std::filesystem::exists(Db()));
  Restart();
  EXPECT_FALSE(PrefsDatabase::IsOpen());
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

// Another writer holds the file: the save fails whole, says so, and nothing is lost; the next
// save writes it all.
TEST_F(PrefsDatabaseTest, AFailedSaveKeepsEveryChangeForTheNextSave) {
  SavedProgress();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Db().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
  // write and let the save below through.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  PlayerPrefs::SetInt("b", 5);
  PlayerPrefs::DeleteKey("h");
  ObscuredPrefs::SetInt("diamonds", 0);
  // Clears earlier messages so that the one checked next can only come from this save.
  Log::Clear();
  PlayerPrefs::Save();
  EXPECT_TRUE(LogHas("could not save")) << LogText();
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 5);
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 0);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // No value is set again before this call, so it can write the changes only if the failed save
  // left them pending.
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("h"));
  // The default of -1 tells a saved 0 from a lost entry.
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds", -1), 0);
  EXPECT_EQ(ObscuredPrefs::GetColor("UsingColor"), (Color32{255, 255, 255, 255}));
}

// No file can be made here: the game still runs, on memory alone.
TEST_F(PrefsDatabaseTest, AnUnusableDataFolderLeavesTheStoresInMemory) {
  // /dev/null is a device, not a folder, so no directory or file can be created below it.
  engine::Paths::SetDataDir("/dev/null/brickshot");
  PlayerPrefs::SetInt("b", 3);
  ObscuredPrefs::SetInt("diamonds", 8);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 3);
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 8);
  EXPECT_TRUE(LogHas("memory only")) << LogText();
}

}  // namespace

namespace {

// A flow whose steps save on their own lands as one commit when it runs in a transaction: the
// file shows nothing of it until the outermost scope ends, then all of it.
TEST_F(PrefsDatabaseTest, SavesInsideATransactionAreOneCommitAtItsEnd) {
  SavedProgress();
  // What another reader of the file sees: the saved balance.
  const auto onDisk = [this] {
    std::string plain;
    sqlite3* db = nullptr;
    sqlite3_open(Db().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM plain WHERE key = 'j'", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) plain = std::to_string(sqlite3_column_int(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return plain;
  };
  {
    engine::PrefsTransaction outer;
    ObscuredPrefs::SetInt("diamonds", 70);
    ObscuredPrefs::Save();
    {
      engine::PrefsTransaction inner;
      PlayerPrefs::SetInt("j", 1);
      PlayerPrefs::Save();
    }
    EXPECT_EQ(onDisk(), "") << "a save inside the transaction reached the file";
    PlayerPrefs::SetString("h", "4,5");
  }
  EXPECT_EQ(onDisk(), "1");
  Restart();
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 70);
  EXPECT_EQ(PlayerPrefs::GetInt("j"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("h"), "4,5");

  // A scope that asked for no save writes nothing when it ends.
  PlayerPrefs::SetInt("b", 9);
  { engine::PrefsTransaction idle; }
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 4);
}

}  // namespace
