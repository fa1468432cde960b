#include <cstring>

#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreTest.h"

using engine::Color32;
using engine::ObscuredPrefs;
using engine::PlayerPrefs;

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

// Edits a player could make to the single sealed row with an SQLite editor.
TEST_F(ObscuredPrefsTest, AnEditedEntryReadsAbsentAndIsLogged) {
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

    // Exactly the edited entry is gone; the rest of both stores loads.
    const bool lostDiamonds = !ObscuredPrefs::HasKey("diamonds");
    const bool lostBought = !ObscuredPrefs::HasKey("boughtXS");
    EXPECT_NE(lostDiamonds, lostBought);
    EXPECT_EQ(ObscuredPrefs::GetInt("diamonds", -1), lostDiamonds ? -1 : 50);
    EXPECT_EQ(ObscuredPrefs::GetInt("boughtXS", -1), lostBought ? -1 : 1);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 3);
    EXPECT_TRUE(LogHas("obscured entry")) << LogText();
    EXPECT_TRUE(LogHas("reads as absent")) << LogText();
    // The log names the problem, never what the entry held.
    EXPECT_FALSE(LogHas("diamonds") || LogHas("boughtXS")) << LogText();

    // Writing the key again replaces the bad row for good.
    ObscuredPrefs::SetInt("diamonds", 51);
    ObscuredPrefs::SetInt("boughtXS", 1);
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
  EXPECT_FALSE(ObscuredPrefs::HasKey("diamonds"));
  EXPECT_TRUE(LogHas("bad MAC")) << LogText();
}

// A blob is genuine but sits on another key's row: copying a cheap value over a costly one.
TEST_F(ObscuredPrefsTest, ABlobMovedOntoAnotherKeysRowReadsAbsent) {
  ObscuredPrefs::SetInt("boughtXL", 1);
  ObscuredPrefs::SetInt("boughtS", 0);
  ObscuredPrefs::Save();
  Restart();
  auto rows = ObscuredRows(Db());
  ASSERT_EQ(rows.size(), 2u);
  SetObscuredBlob(Db(), rows[1].first, rows[0].second);

  const bool lostXL = !ObscuredPrefs::HasKey("boughtXL");
  const bool lostS = !ObscuredPrefs::HasKey("boughtS");
  EXPECT_NE(lostXL, lostS);  // the overwritten row is gone, the copied-from row still reads
  EXPECT_EQ(ObscuredPrefs::GetInt("boughtXL", -1), lostXL ? -1 : 1);
  EXPECT_EQ(ObscuredPrefs::GetInt("boughtS", -1), lostS ? -1 : 0);
  EXPECT_TRUE(LogHas("sealed for another key")) << LogText();
  EXPECT_FALSE(LogHas("bought")) << LogText();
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
