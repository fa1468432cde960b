#include <cstring>
#include <filesystem>

#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreTest.h"

using engine::Color32;
using engine::ObscuredPrefs;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

class ObscuredPrefsTest : public StoreTest {
 protected:
  // Every byte the store has on disk: the database and its write-ahead log.
  std::string FileBytes() const { return ReadFile(Db()) + ReadFile(Db() + "-wal"); }
};

bool Holds(const std::string& hay, const std::string& needle) {
  return hay.find(needle) != std::string::npos;
}

TEST_F(ObscuredPrefsTest, TheFileHoldsNeitherKeyNamesNorValuesAsText) {
  ObscuredPrefs::SetInt("diamonds", 917364);
  ObscuredPrefs::SetString("selectedSize", "XLsecretSize");
  ObscuredPrefs::SetColor("UsingColor", {12, 34, 56, 78});
  ObscuredPrefs::SetInt("RGBA(12, 34, 56, 78)", 1);
  PlayerPrefs::SetString("plainMarkerKey", "plainMarkerValue");
  const int diamonds = 917364;
  std::string diamondBytes(4, '\0');
  std::memcpy(diamondBytes.data(), &diamonds, 4);
  const std::vector<std::string> secrets = {"diamonds", "selectedSize", "XLsecretSize", "UsingColor",
                                            "RGBA(12",  "917364",       diamondBytes,   "\x0c\x22\x38\x4e"};
  ObscuredPrefs::Save();
  for (const char* phase : {"saved, still running", "after the process ends"}) {
    SCOPED_TRACE(phase);
    const std::string bytes = FileBytes();
    // The plain store's text is there, so the scan does see the saved entries.
    ASSERT_TRUE(Holds(bytes, "plainMarkerValue"));
    for (const auto& s : secrets) EXPECT_FALSE(Holds(bytes, s)) << "found: " << s;
    Restart();
  }
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 917364);
  EXPECT_EQ(ObscuredPrefs::GetString("selectedSize"), "XLsecretSize");
}

TEST_F(ObscuredPrefsTest, TheSameValueIsSealedDifferentlyEachSave) {
  ObscuredPrefs::SetInt("diamonds", 5);
  ObscuredPrefs::Save();
  const auto first = ObscuredRows(Db());
  ObscuredPrefs::SetInt("diamonds", 5);
  ObscuredPrefs::Save();
  const auto second = ObscuredRows(Db());
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0].first, second[0].first);    // same key, same row
  EXPECT_NE(first[0].second, second[0].second);  // fresh nonce: no telling the value repeats
}

// Edits a player could make to one sealed row with an SQLite editor: the row is caught, and
// the value the last save wrote stands in for it, so no edit resets a value to its default.
TEST_F(ObscuredPrefsTest, AnEditedEntryReadsAsTheLastSaveLeftItAndIsLogged) {
  struct Edit {
    const char* name;
    void (*apply)(Blob&);
  };
  const std::vector<Edit> edits = {
      {"format byte", [](Blob& b) { b[0] ^= 0x01; }},
      {"nonce byte", [](Blob& b) { b[5] ^= 0x01; }},
      {"sealed value byte", [](Blob& b) { b[30] ^= 0x80; }},
      {"tag byte", [](Blob& b) { b.back() ^= 0x01; }},
      {"truncated", [](Blob& b) { b.resize(b.size() - 1); }},
      {"cut short", [](Blob& b) { b.resize(10); }},
      {"emptied", [](Blob& b) { b.clear(); }},
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.name);
    ObscuredPrefs::SetInt("diamonds", 50);
    ObscuredPrefs::SetInt("boughtXS", 1);
    PlayerPrefs::SetInt("b", 3);
    PlayerPrefs::Save();
    Restart();

    auto rows = ObscuredRows(Db());
    ASSERT_EQ(rows.size(), 2u);
    edit.apply(rows[0].second);
    SetObscuredBlob(Db(), rows[0].first, rows[0].second);
    engine::Log::Clear();

    EXPECT_EQ(ObscuredPrefs::GetInt("diamonds", -1), 50);
    EXPECT_EQ(ObscuredPrefs::GetInt("boughtXS", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 3);
    ASSERT_EQ(engine::Log::Lines().size(), 1u) << LogText();  // the one edited row
    EXPECT_TRUE(LogHas("obscured entry")) << LogText();
    EXPECT_TRUE(LogHas("reads as the last save left it")) << LogText();
    // The log names the problem, never what the entry held.
    EXPECT_FALSE(LogHas("diamonds") || LogHas("boughtXS")) << LogText();

    // The next save writes the row again, whole.
    ObscuredPrefs::SetInt("diamonds", 51);
    ObscuredPrefs::Save();
    Restart();
    engine::Log::Clear();
    EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 51);
    EXPECT_EQ(ObscuredPrefs::GetInt("boughtXS"), 1);
    EXPECT_TRUE(engine::Log::Lines().empty()) << LogText();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Restart();
  }
}

TEST_F(ObscuredPrefsTest, AnEditThatBreaksTheMacIsReportedAsSuch) {
  ObscuredPrefs::SetInt("diamonds", 50);
  ObscuredPrefs::Save();
  Restart();
  auto rows = ObscuredRows(Db());
  ASSERT_EQ(rows.size(), 1u);
  rows[0].second[30] ^= 0x01;
  SetObscuredBlob(Db(), rows[0].first, rows[0].second);
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 50);
  EXPECT_TRUE(LogHas("bad MAC")) << LogText();
}

// A blob is genuine but sits on another key's row: copying a cheap value over a costly one.
TEST_F(ObscuredPrefsTest, ABlobMovedOntoAnotherKeysRowChangesNothing) {
  ObscuredPrefs::SetInt("boughtXL", 1);
  ObscuredPrefs::SetInt("boughtS", 0);
  ObscuredPrefs::Save();
  Restart();
  auto rows = ObscuredRows(Db());
  ASSERT_EQ(rows.size(), 2u);
  SetObscuredBlob(Db(), rows[1].first, rows[0].second);

  EXPECT_EQ(ObscuredPrefs::GetInt("boughtXL", -1), 1);
  EXPECT_EQ(ObscuredPrefs::GetInt("boughtS", -1), 0);
  EXPECT_TRUE(LogHas("sealed for another key")) << LogText();
  EXPECT_FALSE(LogHas("bought")) << LogText();
}

// The sealed header lists every row the last save left: a row deleted from the file is
// tampering, and the value that save wrote stands in for it. Deleting "ColorsBought" would
// otherwise make colours cheap again, deleting "mustRevert" keep a lent ball size for good.
TEST_F(ObscuredPrefsTest, ADeletedRowIsTamperingAndReadsAsTheLastSaveLeftIt) {
  struct Case {
    const char* what;
    const char* where;  // which rows go
    int gone;
  } cases[] = {
      {"one row", "rowid = (SELECT min(rowid) FROM obscured)", 1},
      {"every row", "1", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObscuredPrefs::SetInt("ColorsBought", 3);
    ObscuredPrefs::SetInt("mustRevert", 1);
    ObscuredPrefs::SetString("selectedSize", "XL");
    ObscuredPrefs::SetInt("diamonds", 40);
    PlayerPrefs::Save();
    Restart();
    Sql(Db(), std::string("DELETE FROM obscured WHERE ") + c.where);
    ASSERT_EQ(ObscuredRows(Db()).size(), 4u - c.gone);
    engine::Log::Clear();

    EXPECT_EQ(ObscuredPrefs::GetInt("ColorsBought"), 3);
    EXPECT_EQ(ObscuredPrefs::GetInt("mustRevert"), 1);
    EXPECT_EQ(ObscuredPrefs::GetString("selectedSize"), "XL");
    EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 40);
    int tamper = 0;
    for (const auto& line : engine::Log::Lines()) tamper += line.find("tamper") != std::string::npos;
    EXPECT_EQ(tamper, c.gone) << LogText();
    EXPECT_FALSE(LogHas("ColorsBought") || LogHas("mustRevert") || LogHas("diamonds")) << LogText();

    // The next save puts the rows back, even with nothing else to write.
    PlayerPrefs::Save();
    EXPECT_EQ(ObscuredRows(Db()).size(), 4u);
    Restart();
    engine::Log::Clear();
    EXPECT_EQ(ObscuredPrefs::GetInt("ColorsBought"), 3);
    EXPECT_TRUE(engine::Log::Lines().empty()) << LogText();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Restart();
  }
}

// A store whose header was sealed before it kept the rows' copies (the format players' devices
// hold until their next save) reads whole, and gets the copies at its next save. Until then a
// deleted row cannot be told apart: nothing of the obscured store is taken rather than one
// value falling back to its default.
TEST_F(ObscuredPrefsTest, AHeaderWithoutCopiesReadsWholeAndGetsThemAtTheNextSave) {
  const auto oldStore = [&] {
    Restart();
    for (const char* ext : {".db", ".key"})
      fs::copy_file(std::string(BRICKSHOT_TEST_DATA "/stores/prefs-format2") + ext, Dir() + "/prefs" + ext,
                    fs::copy_options::overwrite_existing);
    fs::permissions(Dir() + "/prefs.key", fs::perms::owner_read | fs::perms::owner_write);
  };
  oldStore();
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 4);
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 40);
  EXPECT_EQ(ObscuredPrefs::GetInt("ColorsBought"), 3);
  EXPECT_EQ(ObscuredPrefs::GetString("selectedSize"), "XL");
  EXPECT_TRUE(engine::Log::Lines().empty()) << LogText();

  oldStore();
  Sql(Db(), "DELETE FROM obscured WHERE rowid = (SELECT min(rowid) FROM obscured)");
  engine::Log::Clear();
  EXPECT_FALSE(ObscuredPrefs::HasKey("ColorsBought"));
  EXPECT_FALSE(ObscuredPrefs::HasKey("mustRevert"));
  EXPECT_FALSE(ObscuredPrefs::HasKey("diamonds"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 4);
  EXPECT_TRUE(LogHas("tamper")) << LogText();

  oldStore();
  ObscuredPrefs::SetInt("diamonds", 41);
  PlayerPrefs::Save();
  Restart();
  Sql(Db(), "DELETE FROM obscured");
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 41);
  EXPECT_EQ(ObscuredPrefs::GetInt("ColorsBought"), 3);
  EXPECT_EQ(ObscuredPrefs::GetInt("mustRevert"), 1);
}

TEST_F(ObscuredPrefsTest, DeletingAKeyRemovesItsRow) {
  ObscuredPrefs::SetInt("mustRevert", 1);
  ObscuredPrefs::SetInt("diamonds", 3);
  ObscuredPrefs::Save();
  ObscuredPrefs::DeleteKey("mustRevert");
  ObscuredPrefs::Save();
  EXPECT_EQ(ObscuredRows(Db()).size(), 1u);
  Restart();
  EXPECT_FALSE(ObscuredPrefs::HasKey("mustRevert"));
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 3);
}

}  // namespace
