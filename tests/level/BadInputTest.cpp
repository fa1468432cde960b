// Broken assets and stores as the player meets them: the game says what is wrong, goes on,
// and keeps every bit of saved progress.
#include <map>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PrefEntry.h"
#include "support/LevelSceneFixture.h"

using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::PrefEntry;
using engine::PrefsDatabase;

namespace {

using Entries = std::vector<PrefEntry>;

int Squares(int) { return 1; }
int Fives(int) { return 5; }

class BadInputTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    WriteStartBalls("3\n5\n30\n20\n8\n1");
    for (int level : {1, 2}) WriteLevel(level, Level(18, Squares, Fives));
  }

  // Level 3 unlocked, level 2 left halfway, some diamonds: all saved.
  static void SavedProgress(bool inProgress) {
    PlayerPrefs::SetInt("b", 3);
    PlayerPrefs::SetInt("1", 3);
    PlayerPrefs::SetInt("2", 1);
    PlayerPrefs::SetInt("j", inProgress ? 1 : 0);
    PlayerPrefs::SetInt("o", 2);
    PlayerPrefs::SetInt("e", 2);
    PlayerPrefs::SetInt("f", 7);
    PlayerPrefs::SetInt("d", 120);
    PlayerPrefs::SetInt("g", 300);
    PlayerPrefs::SetFloat("m", 0.5f);
    PlayerPrefs::SetFloat("n", -5.47f);
    PlayerPrefs::SetString("h", "1,0,7,1");
    PlayerPrefs::SetString("i", "4,0,2,9");
    ObscuredPrefs::SetInt("diamonds", 40);
    PlayerPrefs::Save();
  }

  // The progress keys as they read now.
  static std::map<std::string, std::optional<engine::PrefValue>> Progress() {
    std::map<std::string, std::optional<engine::PrefValue>> out;
    for (const char* key : {"b", "1", "2", "3", "j", "o", "e", "f", "d", "g", "m", "n", "h", "i"}) out[key] = std::nullopt;
    for (const PrefEntry& e : PrefsDatabase::PlainEntries())
      if (out.count(e.key)) out[e.key] = e.value;
    out["diamonds"] = ObscuredPrefs::GetInt("diamonds");
    return out;
  }

  static int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex(); }
};

struct BrokenLevel {
  const char* what;
  std::optional<std::string> text;  // nothing: the asset is missing
  const char* log;
};

class BrokenLevelAsset : public BadInputTest, public ::testing::WithParamInterface<BrokenLevel> {};

// However the level is reached (chosen on the level map with another level halfway in store,
// the menu's play button, or "next" at the end of the level before it), the player lands on
// the menu, and nothing saved moves.
TEST_P(BrokenLevelAsset, SendsThePlayerBackToTheMenuAndKeepsTheProgress) {
  const BrokenLevel& c = GetParam();
  for (const char* way : {"map", "play", "next"}) {
    SCOPED_TRACE(way);
    const std::string from = way;
    SavedProgress(/*inProgress=*/from == "map");
    if (c.text) WriteLevel(3, *c.text);
    if (from == "next") {
      GameControll* g = StartLevel(2);
      ASSERT_NE(g, nullptr);
      GameControll::levelPlaying = 3;
      engine::Log::Clear();
      const auto before = Progress();
      g->StartPlay();  // between frames, as a driver call makes it
      Frames(3);
      EXPECT_EQ(Progress(), before);
    }
    const auto before = Progress();
    if (from != "next") {
      engine::Log::Clear();
      StartLevel(from == "map" ? 3 : 0);
      Frames(3);
    }
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_TRUE(engine::Log::Contains(c.log)) << c.what;
    EXPECT_TRUE(engine::Log::Contains("Level 3 cannot be played; back to the menu"));
    EXPECT_EQ(Progress(), before);
    engine::Engine::SendApplicationQuit();  // the closing check must not count an empty board as a win
    PlayerPrefs::Save();
    PrefsDatabase::Close();
    EXPECT_EQ(Progress(), before) << "after a restart";

    engine::Engine::ResetRun();
    PrefsDatabase::Close();
    std::filesystem::remove_all(dir / "data");
    scenes::RegisterScenes();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Assets, BrokenLevelAsset,
    ::testing::Values(BrokenLevel{"missing", std::nullopt, "its asset mapdata3 is missing"},
                      BrokenLevel{"empty", "", "mapdata3 cannot be loaded: it is empty"},
                      BrokenLevel{"no full stop", "1,1,1,1", "mapdata3 cannot be loaded: it has no full stop"},
                      BrokenLevel{"too large", "1,1.5,4294967296",
                                  "mapdata3 cell values: entry 2 '4294967296' is too large for an int"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
