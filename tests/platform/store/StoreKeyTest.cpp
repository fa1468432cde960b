// The obscured store's key lives apart from the store, and each sealed entry is bound to the
// save that wrote it: the file alone lets nobody build, replay or copy back an entry.
#include <sys/stat.h>

#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreTest.h"

using engine::Color32;
using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::PrefsDatabase;
namespace fs = std::filesystem;

namespace {

class StoreKeyTest : public StoreTest {
 protected:
  std::string KeyFile() const { return Dir() + "/prefs.key"; }
  std::string StoreBytes() const { return ReadFile(Db()) + ReadFile(Db() + "-wal"); }
  static bool Holds(const std::string& hay, const std::string& needle) {
    return !needle.empty() && hay.find(needle) != std::string::npos;
  }
  static int Mode(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
  }
  static std::string MetaValue(const std::string& db, const std::string& name) {
    sqlite3* s = nullptr;
    sqlite3_open(db.c_str(), &s);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(s, "SELECT value FROM meta WHERE name = ?1", -1, &q, nullptr);
    sqlite3_bind_text(q, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    std::string out = "(none)";
    if (sqlite3_step(q) == SQLITE_ROW)
      out = std::string(static_cast<const char*>(sqlite3_column_blob(q, 0)), sqlite3_column_bytes(q, 0));
    sqlite3_finalize(q);
    sqlite3_close(s);
    return out;
  }
  // A store of the first format, written by the game before its key moved out: b 7, level 1
  // at 3 stars, level 2 at 2, 123 diamonds, size L bought and chosen, a colour bought and used.
  void LegacyStore() {
    fs::copy_file(BRICKSHOT_TEST_DATA "/stores/prefs-format1.db", Db(), fs::copy_options::overwrite_existing);
  }
  static void ExpectLegacyProgress() {
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("1"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("2"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("h"), "1,0,2");
    EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 123);
    EXPECT_EQ(ObscuredPrefs::GetString("selectedSize"), "L");
    EXPECT_EQ(ObscuredPrefs::GetInt("boughtL"), 1);
    EXPECT_EQ(ObscuredPrefs::GetColor("UsingColor"), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(ObscuredPrefs::GetInt("RGBA(10, 20, 30, 255)"), 1);
  }
};

TEST_F(StoreKeyTest, TheKeyIsAnOwnerOnlyFileBesideTheStoreAndNowhereInIt) {
  ObscuredPrefs::SetInt("diamonds", 40);
  PlayerPrefs::Save();
  const std::string key = ReadFile(KeyFile());
  ASSERT_EQ(key.size(), 32u) << LogText();
  EXPECT_EQ(Mode(KeyFile()), 0600);
  EXPECT_FALSE(Holds(StoreBytes(), key));
  EXPECT_EQ(MetaValue(Db(), "install_key"), "(none)");

  // Opened up by hand, it is owner-only again at the next start, and still the key.
  ASSERT_EQ(chmod(KeyFile().c_str(), 0644), 0);
  Restart();
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 40);
  EXPECT_EQ(Mode(KeyFile()), 0600);
  EXPECT_TRUE(LogHas("is owner-only again")) << LogText();
}

// Genuine blobs put where the save that wrote them no longer stands.
TEST_F(StoreKeyTest, AReplayedOrCopiedBackEntryIsNotTakenAndIsLogged) {
  struct Case {
    const char* what;
    bool headerToo;  // the old header goes back with the old entry
  } cases[] = {{"one entry copied back", false}, {"the entry and the header copied back", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObscuredPrefs::SetInt("diamonds", 10);
    ObscuredPrefs::SetInt("boughtS", 1);
    PlayerPrefs::Save();
    Restart();
    const auto old = ObscuredRows(Db());
    const std::string oldHeader = MetaValue(Db(), "obscured_header");
    ObscuredPrefs::SetInt("diamonds", 2);  // spent
    ObscuredPrefs::SetInt("boughtXL", 1);
    PlayerPrefs::Save();
    Restart();
    auto now = ObscuredRows(Db());
    for (const auto& [id, blob] : old)
      if (blob != now[0].second && blob != now[1].second && blob != now[2].second)
        SetObscuredBlob(Db(), id, blob);
    if (c.headerToo) {
      const Blob header(oldHeader.begin(), oldHeader.end());
      sqlite3* s = nullptr;
      sqlite3_open(Db().c_str(), &s);
      sqlite3_stmt* q = nullptr;
      sqlite3_prepare_v2(s, "UPDATE meta SET value = ?1 WHERE name = 'obscured_header'", -1, &q, nullptr);
      sqlite3_bind_blob(q, 1, header.data(), static_cast<int>(header.size()), SQLITE_TRANSIENT);
      EXPECT_EQ(sqlite3_step(q), SQLITE_DONE);
      sqlite3_finalize(q);
      sqlite3_close(s);
    }
    engine::Log::Clear();
    // The old balance is not taken for the new one.
    EXPECT_NE(ObscuredPrefs::GetInt("diamonds"), 10);
    if (c.headerToo) {
      EXPECT_FALSE(ObscuredPrefs::HasKey("diamonds"));
      // A row newer than the header gives the old header away: nothing it vouches for is taken.
      EXPECT_FALSE(ObscuredPrefs::HasKey("boughtXL"));
      EXPECT_FALSE(ObscuredPrefs::HasKey("boughtS"));
    } else {
      EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 2);  // the header's copy of the last save
      EXPECT_EQ(ObscuredPrefs::GetInt("boughtXL"), 1);
      EXPECT_EQ(ObscuredPrefs::GetInt("boughtS"), 1);
    }
    EXPECT_TRUE(LogHas(c.headerToo ? "older than an entry it should list" : "replayed or copied back"))
        << LogText();
    EXPECT_FALSE(LogHas("diamonds")) << LogText();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Restart();
  }
}

// A FIFO put where the key was: the start does not wait for a writer, the key reads as there
// but unreadable, and nothing is saved over the entries it seals.
TEST_F(StoreKeyTest, AFifoInPlaceOfTheKeyNeitherHangsNorLosesTheEntries) {
  ObscuredPrefs::SetInt("diamonds", 40);
  PlayerPrefs::Save();
  Restart();
  const std::string key = ReadFile(KeyFile());
  fs::remove(KeyFile());
  ASSERT_EQ(mkfifo(KeyFile().c_str(), 0600), 0);
  EXPECT_FALSE(ObscuredPrefs::HasKey("diamonds"));
  EXPECT_TRUE(LogHas("not a plain file")) << LogText();
  EXPECT_FALSE(engine::PrefsDatabase::CanSave());
  Restart();
  fs::remove(KeyFile());
  WriteFile(KeyFile(), key);
  ASSERT_EQ(chmod(KeyFile().c_str(), 0600), 0);
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 40);
}

TEST_F(StoreKeyTest, WithoutItsKeyTheObscuredStoreStartsOverAndThePlainOneStays) {
  PlayerPrefs::SetInt("b", 4);
  ObscuredPrefs::SetInt("diamonds", 40);
  PlayerPrefs::Save();
  Restart();
  fs::remove(KeyFile());
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 4);
  EXPECT_FALSE(ObscuredPrefs::HasKey("diamonds"));
  EXPECT_TRUE(LogHas("there is no key file")) << LogText();
  ObscuredPrefs::SetInt("diamonds", 5);
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 5);
}

// A player's store from before the key moved out: every value is there after the upgrade, the
// key that sat in it is gone from it, and the upgrade is done once.
TEST_F(StoreKeyTest, AStoreOfTheFirstFormatIsUpgradedWithNothingLost) {
  for (const char* before : {"no key file", "a key file left by an upgrade cut short"}) {
    SCOPED_TRACE(before);
    LegacyStore();
    const std::string oldKey = MetaValue(Db(), "install_key");
    ASSERT_EQ(oldKey.size(), 32u);
    if (std::string(before) != "no key file") WriteFile(KeyFile(), std::string(32, '\x11'));
    engine::Log::Clear();
    ExpectLegacyProgress();
    EXPECT_TRUE(LogHas("moved the obscured entries' key out of the store")) << LogText();
    EXPECT_FALSE(LogHas("reads as absent")) << LogText();
    EXPECT_EQ(MetaValue(Db(), "format"), "2");
    EXPECT_EQ(MetaValue(Db(), "install_key"), "(none)");
    const std::string key = ReadFile(KeyFile());
    EXPECT_EQ(key.size(), 32u);
    EXPECT_NE(key, oldKey);
    EXPECT_EQ(Mode(KeyFile()), 0600);
    EXPECT_FALSE(Holds(StoreBytes(), oldKey));
    EXPECT_FALSE(Holds(StoreBytes(), key));

    Restart();
    engine::Log::Clear();
    ExpectLegacyProgress();
    EXPECT_TRUE(engine::Log::Lines().empty()) << LogText();
    ObscuredPrefs::SetInt("diamonds", 124);
    PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 124);
    Restart();
    fs::remove(KeyFile());
  }
}

}  // namespace
