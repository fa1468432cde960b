/*
 * Damages the store's file in many ways and checks how the next opening reacts. A file that is
 * invalid as a whole is renamed to ".broken-N" and replaced by an empty store, while a single
 * unreadable row is just left out. The tests prepare or alter the file while the database is
 * closed, open it, and look at the renamed file, the log and the entries;
 * ExpectFreshWorkingStore() then shows that the replacement can save and reload. MakeStore() ends
 * with Restart() for this reason, as an open connection would get in the way of edits to the file.
 */
#include <filesystem>
#include <random>

#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreTest.h"

using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::PrefsDatabase;
namespace fs = std::filesystem;

namespace {

class PrefsFileTest : public StoreTest {
 protected:
  // A real store with enough entries to span several pages, closed cleanly.
  void MakeStore() {
    for (int level = 1; level <= 150; ++level) {
      PlayerPrefs::SetInt(std::to_string(level), level % 4);
      // The letter varies with the level, 'b' for level 1 and 'a' again for level 26, so the 150
      // notes and 150 numbers fill pages with real content.
      PlayerPrefs::SetString("note" + std::to_string(level), std::string(40, 'a' + level % 26));
    }
    ObscuredPrefs::SetInt("diamonds", 300);
    PlayerPrefs::Save();
    // Closing folds the write-ahead log into the main file, so the helpers that follow can damage
    // that file alone.
    Restart();
  }

  // The store starts empty, works, and keeps what it saves without moving anything else.
  void ExpectFreshWorkingStore() {
    // This first read also opens the database if the test has not done so.
    EXPECT_TRUE(PrefsDatabase::PlainEntries().empty());
    EXPECT_TRUE(PrefsDatabase::ObscuredEntries().empty());
    PlayerPrefs::SetInt("b", 2);
    ObscuredPrefs::SetInt("diamonds", 10);
    PlayerPrefs::Save();
    // Loads the new store from disk; a replacement that worked only in memory would fail the two
    // reads below.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 10);
  }

  // The output of mt19937 is fixed by the C++ standard for a given seed, so a failing case repeats
  // with the same bytes.
  static std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (auto& c : out) c = static_cast<char>(rng() & 0xff);
    return out;
  }
};

// The ways to break a file, one per method. They are public because the lambdas in the table of
// cases call them through a BrokenFileTest reference, which protected access from the test's
// derived class would not allow.
class BrokenFileTest : public PrefsFileTest {
 public:
  void Garbage(const std::string& bytes) { WriteFile(Db(), bytes); }
  void Truncated(std::uintmax_t size) {
    MakeStore();
    // A leftover log could still supply pages that the cut removes.
    ASSERT_FALSE(fs::exists(Db() + "-wal"));
    // The file must be larger than the target, or resize_file would leave it alone or extend it
    // instead of cutting it.
    ASSERT_GT(fs::file_size(Db()), size);
    fs::resize_file(Db(), size);
  }
  void TruncatedByHalf() {
    MakeStore();
    fs::resize_file(Db(), fs::file_size(Db()) / 2);
  }
  // The file keeps its size, so only reading the damaged page can tell.
  void PageOverwritten(std::uintmax_t fromEnd) {
    MakeStore();
    std::string bytes = ReadFile(Db());
    ASSERT_GT(bytes.size(), fromEnd);
    // Turns a distance from the end into a page index counted from 0: in a file of 10 pages, 4096
    // gives (40960 - 4096) / 4096 = 9, the last page, and 3 * 4096 gives 7.
    OverwritePage(bytes, (bytes.size() - fromEnd) / kPage);
  }
  // The key index is never read by loading, only by the next save; a damaged one must still
  // be found at start-up.
  void KeyIndexOverwritten() {
    MakeStore();
    sqlite3* db = nullptr;
    sqlite3_open(Db().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    // Asks SQLite where the index starts, since its page depends on how the file was filled.
    sqlite3_prepare_v2(db,
                       "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND "
                       "tbl_name = 'plain'",
                       -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    const int root = sqlite3_column_int(s, 0);
    // The statement has to go first, because sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(s);
    sqlite3_close(db);
    std::string bytes = ReadFile(Db());
    // SQLite counts pages from 1 and OverwritePage() from 0, so root page 3 is index 2, the bytes
    // from 8192 on.
    OverwritePage(bytes, root - 1);
  }
  void OverwritePage(std::string& bytes, std::size_t index) {
    bytes.replace(index * kPage, kPage, RandomBytes(kPage, 4));
    WriteFile(Db(), bytes);
  }
  // Has to match the page size of the store's file, or the noise would straddle two pages instead
  // of replacing one.
  static constexpr std::size_t kPage = 4096;
  // The result is still a sound SQLite database, so only the store's own checks can reject it.
  void Edited(const std::string& sql) {
    MakeStore();
    Sql(Db(), sql);
  }
  // A store of the first format, as the game wrote it before its key moved out, then edited.
  void LegacyEdited(const std::string& sql) {
    // Works on a copy, which leaves the stored sample unchanged for later runs.
    fs::copy_file(BRICKSHOT_TEST_DATA "/stores/prefs-format1.db", Db(), fs::copy_options::overwrite_existing);
    Sql(Db(), sql);
  }
  // A valid database with none of the store's tables.
  void Foreign() {
    Sql(Db(),
        "CREATE TABLE scores(name TEXT, points INTEGER);"
        "INSERT INTO scores VALUES('ann', 10);");
  }
  using PrefsFileTest::RandomBytes;
};

TEST_F(BrokenFileTest, AnInvalidFileIsKeptAsideAndTheGameStartsOnDefaults) {
  // Sizes follow the SQLite layout: 60 bytes end inside its 100-byte header, and the 16-byte
  // signature, counted with its closing NUL, plus 8176 bytes of noise makes 8192, two full pages.
  const std::vector<std::pair<const char*, std::function<void(BrokenFileTest&)>>> cases = {
      {"text", [](BrokenFileTest& t) { t.Garbage(std::string(50, '#') + " not a database\n"); }},
      {"random bytes", [](BrokenFileTest& t) { t.Garbage(RandomBytes(8192, 1)); }},
      {"SQLite header, then noise",
       [](BrokenFileTest& t) { t.Garbage(std::string("SQLite format 3\0", 16) + RandomBytes(8176, 2)); }},
      {"truncated inside the header", [](BrokenFileTest& t) { t.Truncated(60); }},
      {"truncated to its first page", [](BrokenFileTest& t) { t.Truncated(4096); }},
      {"truncated by half", [](BrokenFileTest& t) { t.TruncatedByHalf(); }},
      {"last page overwritten", [](BrokenFileTest& t) { t.PageOverwritten(4096); }},
      {"a middle page overwritten", [](BrokenFileTest& t) { t.PageOverwritten(3 * 4096); }},
      {"key index overwritten", [](BrokenFileTest& t) { t.KeyIndexOverwritten(); }},
      {"another program's database", [](BrokenFileTest& t) { t.Foreign(); }},
      {"unknown store format",
       [](BrokenFileTest& t) { t.Edited("UPDATE meta SET value = 99 WHERE name = 'format'"); }},
      {"install key missing from a store of the first format",
       [](BrokenFileTest& t) { t.LegacyEdited("DELETE FROM meta WHERE name = 'install_key'"); }},
      {"obscured table missing", [](BrokenFileTest& t) { t.Edited("DROP TABLE obscured"); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    // Also removes the ".broken-1" of the case before, so the number starts again at 1 for each
    // case.
    fs::remove_all(Dir());
    fs::create_directories(Dir());
    make(*this);
    // A failed ASSERT inside a helper leaves only that helper, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    // Has to be read before Open(), which moves the file away and puts a fresh one in its place.
    const std::string broken = ReadFile(Db());
    engine::Log::Clear();

    PrefsDatabase::Open();
    const std::string kept = Db() + ".broken-1";
    ASSERT_TRUE(fs::exists(kept)) << LogText();
    EXPECT_EQ(ReadFile(kept), broken);  // kept byte for byte
    EXPECT_TRUE(LogHas("not a valid store")) << LogText();
    EXPECT_TRUE(LogHas(kept)) << LogText();
    ExpectFreshWorkingStore();
    // The check above reopened the fresh store once more; a second renamed file would mean that
    // the replacement had been rejected too.
    EXPECT_FALSE(fs::exists(Db() + ".broken-2"));
    // Closes the database before the next case deletes the folder under it.
    Restart();
  }
}

TEST_F(PrefsFileTest, EachBreakageIsKeptBesideTheEarlierOnes) {
  WriteFile(Db(), "first");
  PrefsDatabase::Open();
  // Closes the fresh store that replaced the first file, so that its path can be overwritten with
  // the second broken one.
  Restart();
  WriteFile(Db(), "second");
  PrefsDatabase::Open();
  EXPECT_EQ(ReadFile(Db() + ".broken-1"), "first");
  EXPECT_EQ(ReadFile(Db() + ".broken-2"), "second");
  EXPECT_TRUE(LogHas(Db() + ".broken-2")) << LogText();
}

// The write-ahead log belongs to the file it was written for: it goes aside with it, and is
// never replayed into the fresh store.
TEST_F(PrefsFileTest, TheWriteAheadLogGoesAsideWithItsFile) {
  WriteFile(Db(), RandomBytes(4096, 3));
  WriteFile(Db() + "-wal", "wal of the broken file");
  PrefsDatabase::Open();
  // The suffix stays at the very end, so the renamed log still has the name SQLite expects beside
  // ".broken-1".
  EXPECT_EQ(ReadFile(Db() + ".broken-1-wal"), "wal of the broken file");
  ExpectFreshWorkingStore();
}

TEST_F(PrefsFileTest, SomethingThatIsNotAFileIsMovedAsideToo) {
  // Creates a folder at the database's own path with another folder inside, so the move has to
  // take a whole tree along.
  fs::create_directories(Db() + "/left by a tool");
  PrefsDatabase::Open();
  EXPECT_TRUE(fs::is_directory(Db() + ".broken-1/left by a tool")) << LogText();
  EXPECT_TRUE(LogHas("not a valid store")) << LogText();
  ExpectFreshWorkingStore();
}

TEST_F(PrefsFileTest, AnEmptyFileIsAFreshStoreNotABrokenOne) {
  // SQLite takes a file of zero bytes for an empty database, so there is nothing to set aside.
  WriteFile(Db(), "");
  ExpectFreshWorkingStore();
  EXPECT_FALSE(fs::exists(Db() + ".broken-1"));
}

// Rows a hand edit made unreadable are left out one by one; the file itself is fine.
TEST_F(PrefsFileTest, AnUnreadableRowReadsAbsentAndTheRestLoads) {
  MakeStore();
  // Three kinds of damage: a type number the store does not accept, text where an int belongs, and
  // 99999999999, which is above the int limit of 2147483647.
  Sql(Db(),
      "UPDATE plain SET type = 9 WHERE key = '1';"
      "UPDATE plain SET value = 'three' WHERE key = '3';"
      "UPDATE plain SET value = 99999999999 WHERE key = '4';");
  engine::Log::Clear();
  EXPECT_FALSE(PlayerPrefs::HasKey("1"));
  EXPECT_FALSE(PlayerPrefs::HasKey("3"));
  EXPECT_FALSE(PlayerPrefs::HasKey("4"));
  // Level 2 lies between the damaged rows and was saved as 2 % 4 = 2, so loading has to carry on
  // past a bad row.
  EXPECT_EQ(PlayerPrefs::GetInt("2"), 2);
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 300);
  EXPECT_TRUE(LogHas("entry \"1\" has an unreadable value")) << LogText();
  EXPECT_FALSE(fs::exists(Db() + ".broken-1"));
}

}  // namespace
