// Broken assets, stores and driver lines as the player's game meets them: the log says what
// is wrong, the game goes on, and saved progress stays as it was.
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/Driver.h"
#include "app/StateCommands.h"
#include "common/DataString.h"
#include "common/SceneIndex.h"
#include "level/CellKind.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PrefEntry.h"
#include "support/LevelSceneFixture.h"

using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::PrefEntry;
using engine::PrefsDatabase;
using nlohmann::json;

namespace {

int Squares(int) { return 1; }
int Fives(int) { return 5; }
int Threes(int) { return 3; }

std::vector<Item*> ActiveSquares() {
  std::vector<Item*> out;
  engine::Transform* pool = ObjectPoolerManager::Instance->transform()->Find("squarePooler");
  for (engine::Transform* c : pool->children())
    if (c->gameObject()->activeInHierarchy()) out.push_back(c->gameObject()->GetComponent<Item>());
  return out;
}

class BadInputTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    WriteStartBalls("3\n5\n30\n20\n8\n1");
    for (int level : {1, 2}) WriteLevel(level, Level(18, Squares, Fives));
  }

  // Level 3 unlocked, level 2 left halfway, some diamonds: all saved.
  static void SavedProgress(bool inProgress) {
    PlayerPrefs::SetInt(DataString::levelUnlock, 3);
    PlayerPrefs::SetInt(DataString::LevelKey(1), 3);
    PlayerPrefs::SetInt(DataString::LevelKey(2), 1);
    PlayerPrefs::SetInt(DataString::playing, inProgress ? 1 : 0);
    PlayerPrefs::SetInt(DataString::levelSave, 2);
    PlayerPrefs::SetInt(DataString::levelPlaying, 2);
    PlayerPrefs::SetInt(DataString::totalBallPlaying, 7);
    PlayerPrefs::SetInt(DataString::scorePlaying, 120);
    PlayerPrefs::SetInt(DataString::maxScorePlaying, 300);
    PlayerPrefs::SetFloat(DataString::posXFirstBall, 0.5f);
    PlayerPrefs::SetFloat(DataString::posYFirstBall, -5.47f);
    PlayerPrefs::SetString(DataString::key, "1,0,7,1");
    PlayerPrefs::SetString(DataString::value, "4,0,2,9");
    ObscuredPrefs::SetInt(DataString::diamonds, 40);
    PlayerPrefs::Save();
  }

  // The progress keys as they read now.
  static std::map<std::string, std::optional<engine::PrefValue>> Progress() {
    std::map<std::string, std::optional<engine::PrefValue>> out;
    for (const char* key : {"b", "1", "2", "3", "j", "o", "e", "f", "d", "g", "m", "n", "h", "i"})
      out[key] = std::nullopt;
    for (const PrefEntry& e : PrefsDatabase::PlainEntries())
      if (out.count(e.key)) out[e.key] = e.value;
    out["diamonds"] = ObscuredPrefs::GetInt(DataString::diamonds);
    return out;
  }

  static int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex(); }

  // A fresh process on the same data folder.
  void NewRun() {
    engine::Engine::ResetRun();
    PrefsDatabase::Close();
    scenes::RegisterScenes();
  }
  void NewInstall() {
    NewRun();
    std::filesystem::remove_all(dir / "data");
  }
  std::string Db() const { return (dir / "data" / "prefs.db").string(); }
};

// ---- Level assets ----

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
      {
        engine::FrameScope command;  // between frames, as a driver command runs it
        g->StartPlay();
      }
      Frames(3);
      EXPECT_EQ(Progress(), before);
    }
    const auto before = Progress();
    if (from != "next") {
      engine::Log::Clear();
      StartLevel(from == "map" ? 3 : 0);
      Frames(3);
    }
    EXPECT_EQ(ActiveScene(), SceneIndex::kMenu);
    EXPECT_TRUE(engine::Log::Contains(c.log)) << c.what;
    EXPECT_TRUE(engine::Log::Contains("Level 3 cannot be played; back to the menu"));
    EXPECT_EQ(Progress(), before);
    engine::Engine::SendApplicationQuit();  // the closing check must not count an empty board as a win
    PlayerPrefs::Save();
    PrefsDatabase::Close();
    EXPECT_EQ(Progress(), before) << "after a restart";
    NewInstall();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Assets, BrokenLevelAsset,
    ::testing::Values(BrokenLevel{"missing", std::nullopt, "its asset mapdata3 is missing"},
                      BrokenLevel{"empty", "", "mapdata3 cannot be loaded: it is empty"},
                      BrokenLevel{"no full stop", "1,1,1,1",
                                  "mapdata3 cannot be loaded: it has no full stop"},
                      BrokenLevel{"too large", "1,1.5,4294967296",
                                  "mapdata3 cell values: entry 2 '4294967296' is too large for an int"}),
    [](const auto& tested) { return "case" + std::to_string(tested.index); });

TEST_F(BadInputTest, ADoubledSquareAtTheIntLimitShowsTheLimit) {
  WriteLevel(1, "2,2,2.1500000000,-1500000000,7");
  StartLevel(1);
  std::vector<int> shown;
  for (Item* item : ActiveSquares()) shown.push_back(item->value);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{INT_MIN, 14, INT_MAX}));
}

// A number at the int limit, or a doubled one held there, breaks at its first hit like any
// number of 0 or below: it must not wrap round to the largest int and stand for ever.
TEST_F(BadInputTest, ABlockAtTheIntLimitBreaksAtItsFirstHit) {
  WriteLevel(1, "1,2,1.-2147483648,-1073741825,3");
  GameControll* g = StartLevel(1);
  ASSERT_NE(g, nullptr);
  std::vector<Item*> limits;
  for (Item* item : ActiveSquares())
    if (item->value == INT_MIN) limits.push_back(item);
  ASSERT_EQ(limits.size(), 2u);
  for (Item* item : limits) {
    bool ok = true;
    engine::Reflection::Of(item)->ops.at("TakeDamage").call(item, {}, ok);
    EXPECT_FALSE(item->gameObject()->activeInHierarchy()) << "a hit took it to " << item->value;
    EXPECT_EQ(GameControll::keysDim[static_cast<size_t>(item->stt)], CellKind::kEmpty);
  }
  EXPECT_EQ(g->score, 30);
}

// However many bricks a level holds, its maximum score stays a number the stars can use.
TEST_F(BadInputTest, AHugeLevelHoldsItsMaximumScoreAtTheIntLimit) {
  WriteStartBalls("3\n5\n30\n20\n8\n1");
  WriteLevel(6, Level(60000, Squares, Fives));
  GameControll* g = StartLevel(6);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->totalBricks, 60000);
  EXPECT_EQ(g->maxScore, INT_MAX);
  g->score = INT_MAX - 5;
  g->CalculateScore();
  EXPECT_EQ(g->score, INT_MAX);
}

// Kinds no pool places stand for nothing on the board yet count as bricks; the log names them
// once per level start.
TEST_F(BadInputTest, UnknownCellKindsPlaceNothingAndAreNamedOnce) {
  static constexpr int kKinds[] = {11, 25, -3, 22, 11, 1};  // cells 0 to 5; the rest empty
  WriteLevel(1, Level(
                    18, [](int cell) { return cell < 6 ? kKinds[cell] : 0; }, Fives));
  engine::Log::Clear();
  GameControll* g = StartLevel(1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(ActiveSquares().size(), 1u);
  EXPECT_EQ(g->totalBricks, 6);
  const auto& lines = engine::Log::Lines();
  const std::string named =
      "Level 1 holds cell kinds that place nothing: -3, 11, 22, 25 (they still count as bricks)";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), named), 1) << ::testing::PrintToString(lines);
}

// ---- Start-ball asset ----

TEST_F(BadInputTest, ALevelWithoutAStartBallCountStartsWithOneBall) {
  for (const char* balls : {static_cast<const char*>("3\n5"), static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(balls ? "two lines" : "missing");
    SavedProgress(/*inProgress=*/false);
    std::filesystem::remove(dir / "levels" / "ball_starting");
    if (balls) WriteStartBalls(balls);
    WriteLevel(3, Level(18, Squares, Fives));
    engine::Log::Clear();
    GameControll* g = StartLevel(3);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(ActiveScene(), SceneIndex::kLevel);
    EXPECT_EQ(GameControll::levelPlaying, 3);
    EXPECT_EQ(GameControll::totalBall, 1);
    EXPECT_EQ(g->loaded, 18);
    EXPECT_TRUE(engine::Log::Contains(balls ? "Level 3 has no start-ball count: ball_starting has 2 lines"
                                            : "ball_starting is missing"));
    EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(DataString::LevelKey(1)), 3);
    EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 40);
    NewInstall();
  }
}

// A count of 0 or below would send no ball, so no ball would land and the turn would never
// end: such a level plays with one ball, like a level without a count.
TEST_F(BadInputTest, AStartBallCountBelowOneStartsWithOneBallAndTheTurnEnds) {
  for (const char* count : {"0", "-3", "-2147483648"}) {
    SCOPED_TRACE(count);
    WriteStartBalls(std::string("3\n") + count);
    engine::Log::Clear();
    GameControll* g = StartLevel(2);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(GameControll::totalBall, 1);
    EXPECT_TRUE(engine::Log::Contains(
        std::string("Level 2 has no usable start-ball count: ball_starting line 2 holds ") + count));
    g->PointerDown(g->posBallFirst + engine::Vector2(0.5f, 3.f));
    g->PointerUp();
    ASSERT_FALSE(g->endTurn);
    EXPECT_TRUE(RunUntil([g] { return g->endTurn; }, 30)) << "the turn never ended";
    NewInstall();
  }
}

// ---- The saved level in progress ----

struct BadSnapshot {
  const char* key;
  std::function<void()> write;
  const char* log;
};

class BadSavedLevel : public BadInputTest, public ::testing::WithParamInterface<BadSnapshot> {};

// Numbers that play never leaves in a snapshot: the snapshot is not resumed, the unlocked
// level starts afresh in its place, and what the player has unlocked stays.
TEST_P(BadSavedLevel, IsNotResumedAndTheUnlockedLevelStartsAfresh) {
  const BadSnapshot& c = GetParam();
  WriteLevel(3, Level(27, Squares, Threes));
  SavedProgress(/*inProgress=*/true);
  c.write();
  PlayerPrefs::Save();
  engine::Log::Clear();
  GameControll* g = StartLevel(0);  // play on the menu: a level is in progress
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(ActiveScene(), SceneIndex::kLevel);
  EXPECT_TRUE(engine::Log::Contains(std::string("The saved level cannot be resumed: ") + c.log +
                                    "; level 3 starts afresh"))
      << c.key;
  EXPECT_EQ(GameControll::levelPlaying, 3);
  EXPECT_EQ(GameControll::totalBall, 30);
  EXPECT_EQ(g->score, 0);
  EXPECT_EQ(g->loaded, 27);
  EXPECT_EQ(ActiveSquares().size(), 27u);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelPlaying), 3);  // the fresh start saved itself in its place
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::playing), 1);
  engine::Engine::SendApplicationQuit();
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Snapshots, BadSavedLevel,
    ::testing::Values(BadSnapshot{"e", [] { PlayerPrefs::SetInt(DataString::levelPlaying, 0); },
                                  "its level number \"e\" is 0"},
                      BadSnapshot{"e", [] { PlayerPrefs::SetInt(DataString::levelPlaying, INT_MAX); },
                                  "its level number \"e\" is 2147483647"},
                      BadSnapshot{"e", [] { PlayerPrefs::SetString(DataString::levelPlaying, "12"); },
                                  "its level number \"e\" is 0"},
                      BadSnapshot{"f", [] { PlayerPrefs::SetInt(DataString::totalBallPlaying, 0); },
                                  "its ball count \"f\" is 0"},
                      BadSnapshot{"f", [] { PlayerPrefs::SetInt(DataString::totalBallPlaying, -3); },
                                  "its ball count \"f\" is -3"},
                      BadSnapshot{"d", [] { PlayerPrefs::SetInt(DataString::scorePlaying, -1); },
                                  "its score \"d\" is -1"},
                      BadSnapshot{"d", [] { PlayerPrefs::SetInt(DataString::scorePlaying, INT_MAX); },
                                  "its score \"d\" is 2147483647"},
                      BadSnapshot{"m", [] { PlayerPrefs::SetFloat(DataString::posXFirstBall, NAN); },
                                  "its launch point \"m\" is not a number"},
                      BadSnapshot{"n", [] { PlayerPrefs::SetFloat(DataString::posYFirstBall, -INFINITY); },
                                  "its launch point \"n\" is not a number"},
                      BadSnapshot{"h", [] { PlayerPrefs::SetString(DataString::key, "1,99999999999"); },
                                  "its cells \"h\" hold a number too large for an int"},
                      BadSnapshot{"i", [] { PlayerPrefs::SetString(DataString::value, "4,0,2000000000,9"); },
                                  "its cells \"i\" hold 2000000000"}),
    [](const auto& tested) { return "case" + std::to_string(tested.index); });

TEST_F(BadInputTest, ASnapshotAtTheEdgeOfWhatPlayLeavesIsResumed) {
  WriteLevel(3, Level(27, Squares, Threes));
  SavedProgress(/*inProgress=*/true);
  PlayerPrefs::SetString(DataString::key, "2,1,0");
  PlayerPrefs::SetString(DataString::value, "1000000000,-1000000000,0");
  PlayerPrefs::Save();
  engine::Log::Clear();
  GameControll* g = StartLevel(0);
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(engine::Log::Contains("cannot be resumed"));
  EXPECT_EQ(GameControll::levelPlaying, 2);
  EXPECT_EQ(g->score, 120);
  std::vector<int> shown;
  for (Item* item : ActiveSquares()) shown.push_back(item->value);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{-1000000000, 2000000000}));
}

// ---- The store file ----

struct BadStore {
  const char* what;
  void (*damage)(const std::string& db);
  bool startsOver;  // the file is set aside and the game starts on defaults
  const char* log;
};

void Garbage(const std::string& db) {
  std::ofstream(db, std::ios::binary) << std::string(5000, '\x5a') << "not a store";
}
void Truncated(const std::string& db) { std::filesystem::resize_file(db, 100); }
// One bit flipped in the middle of every sealed entry, as an edit with an SQLite tool would.
void TamperedDiamonds(const std::string& db) {
  sqlite3* s = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &s), SQLITE_OK);
  std::vector<std::pair<std::string, std::string>> rows;
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(s, "SELECT id, blob FROM obscured", -1, &q, nullptr);
  auto col = [&](int i) {
    return std::string(static_cast<const char*>(sqlite3_column_blob(q, i)), sqlite3_column_bytes(q, i));
  };
  while (sqlite3_step(q) == SQLITE_ROW) rows.emplace_back(col(0), col(1));
  sqlite3_finalize(q);
  ASSERT_EQ(rows.size(), 1u);  // "diamonds" only
  for (auto& [id, blob] : rows) {
    blob[blob.size() / 2] ^= 0x10;
    sqlite3_prepare_v2(s, "UPDATE obscured SET blob = ?2 WHERE id = ?1", -1, &q, nullptr);
    sqlite3_bind_blob(q, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(q, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(q), SQLITE_DONE);
    sqlite3_finalize(q);
  }
  sqlite3_close(s);
}

// The list of tables emptied while the pages stay: it reads as a new, empty database, yet the
// pages nobody owns fail the next start's check, and with them every save made on it.
void SchemaEmptied(const std::string& db) {
  ASSERT_FALSE(std::filesystem::exists(db + "-wal"));
  std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(103);  // the table list's cell count, on the first page
  f.put('\0');
  f.put('\0');
}

// One key renamed in the table's own page and not in the key index: the quick check passes
// it, and the next save through the index loses entries.
void IndexOutOfStep(const std::string& db) {
  ASSERT_FALSE(std::filesystem::exists(db + "-wal"));
  sqlite3* s = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &s), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(s, "SELECT rootpage FROM sqlite_master WHERE name = 'plain'", -1, &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  const int root = sqlite3_column_int(q, 0);
  sqlite3_finalize(q);
  sqlite3_close(s);
  std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const size_t pageSize =
      (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  const size_t at = bytes.find("already11229", (root - 1) * pageSize);
  ASSERT_LT(at, root * pageSize) << "the key is on the table's page";
  f.seekp(static_cast<std::streamoff>(at + 11));
  f.put('8');
}

class BrokenStore : public BadInputTest, public ::testing::WithParamInterface<BadStore> {};

// The player starts the game on a damaged store: the game says so, starts, and plays.
TEST_P(BrokenStore, TheGameStartsAndPlays) {
  const BadStore& c = GetParam();
  WriteLevel(3, Level(18, Squares, Fives));
  PlayerPrefs::SetInt(DataString::firstRunSetUp, 1);
  SavedProgress(/*inProgress=*/false);
  PrefsDatabase::Close();
  c.damage(Db());
  NewRun();
  engine::Log::Clear();

  engine::SceneManager::LoadScene(SceneIndex::kStart);  // as the app starts
  ASSERT_TRUE(RunUntil([] { return GameControll::instane != nullptr; }, 2));
  Frames(3);
  EXPECT_EQ(ActiveScene(), SceneIndex::kLevel);
  EXPECT_TRUE(engine::Log::Contains(c.log)) << c.what;
  if (c.startsOver) {
    EXPECT_TRUE(std::filesystem::exists(Db() + ".broken-1"));
    EXPECT_EQ(GameControll::levelPlaying, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(DataString::firstRunSetUp), 1);  // the first-run set-up ran again
  } else {
    EXPECT_EQ(GameControll::levelPlaying, 3);                        // the plain store is whole
    EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds, -1), 40);  // as the last save left it
  }
  engine::Engine::SendApplicationQuit();  // the app's quit path
  PlayerPrefs::Save();
  NewRun();
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::levelUnlock), c.startsOver ? 1 : 3) << "saved after the start";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenStore,
    ::testing::Values(BadStore{"garbage", Garbage, true, "is not a valid store"},
                      BadStore{"truncated", Truncated, true, "is not a valid store"},
                      BadStore{"table list emptied", SchemaEmptied, true, "failed its integrity check"},
                      BadStore{"key index out of step", IndexOutOfStep, true, "failed its integrity check"},
                      BadStore{"tampered obscured entry", TamperedDiamonds, false,
                               "reads as the last save left it"}),
    [](const auto& tested) { return "case" + std::to_string(tested.index); });

// ---- The driver ----

// Lines a broken tool or a typing human sends while a level runs: each gets an error line,
// and neither the level nor the store moves.
TEST_F(BadInputTest, DriverGarbageLeavesTheLevelAndTheStoreAlone) {
  SavedProgress(/*inProgress=*/true);
  GameControll* g = StartLevel(2);
  ASSERT_NE(g, nullptr);
  app::Driver::RegisterBuiltins();
  app::RegisterStateCommands();
  app::Driver::SetFrameStepper([] { engine::Engine::Step(1.f / 60.f); });
  PlayerPrefs::Save();
  const auto before = Progress();
  const auto keys = GameControll::keysDim;
  const int64_t frame = engine::Time::frameCount;
  struct Case {
    std::string line;
    const char* error;
  };
  const std::vector<Case> cases = {
      {std::string("\xff\xfe{\x00}", 5), "malformed JSON"},
      {"{\"cmd\":\"set\",\"field\":\"GameControll.keysDim\",\"value\":\"1,2\"}", "does not fit"},
      {"{\"cmd\":\"set\",\"field\":\"GameControll.levelPlaying\",\"value\":1e40}", "does not fit"},
      {"{\"cmd\":\"set\",\"field\":\"GameControll.levelPlaying\",\"value\":4294967298}", "does not fit"},
      {"{\"cmd\":\"call\",\"op\":\"GameControll.SaveGame\",\"args\":[1]}", "takes 0 argument(s), got 1"},
      {"{\"cmd\":\"step\",\"frames\":4294967297}", "\"frames\""},
      {"{\"cmd\":\"step\",\"frames\":1.5}", "\"frames\""},
      {"{\"cmd\":\"load_scene\",\"index\":4294967298}", "no scene with build index 4294967298"},
      {"{\"cmd\":\"set_prefs\",\"prefs\":{\"b\":4294967299}}", "does not fit an int"},
      {"{\"cmd\":\"set_prefs\",\"prefs\":{\"b\":18446744073709551615}}", "does not fit an int"},
      {"{\"cmd\":\"set_prefs\",\"prefs\":{\"b\":9,\"d\":1},\"obscured\":{\"diamonds\":9999,\"zz\":null}}",
       "unsupported value for zz"},
      {"{\"cmd\":\"pointer\",\"phase\":\"down\",\"x\":\"left\",\"y\":0}", "must be a number"},
      {"{\"cmd\":\"set\",\"field\":\"GameControll.levelPlaying\",\"value\":" + std::string(5000, '[') +
           std::string(5000, ']') + "}",
       "malformed JSON"},
  };
  for (const Case& c : cases) {
    const json r = json::parse(app::Driver::HandleLine(c.line));
    EXPECT_FALSE(r["ok"].get<bool>()) << c.line;
    EXPECT_NE(r.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << r.dump();
  }
  // And a good line at an awkward moment: pausing between frames with block shards falling.
  ASSERT_NE(g->shateredParent, nullptr);
  for (int i = 0; i < 4; ++i) engine::GameObject::Create("shard", g->shateredParent->transform());
  EXPECT_TRUE(
      json::parse(app::Driver::HandleLine("{\"cmd\":\"call\",\"op\":\"GameControll.ButtonPause\"}"))["ok"]
          .get<bool>());
  EXPECT_EQ(g->shateredParent->transform()->childCount(), 0);
  EXPECT_EQ(ActiveScene(), SceneIndex::kLevel);
  EXPECT_EQ(GameControll::instane, g);
  EXPECT_EQ(GameControll::levelPlaying, 2);
  EXPECT_EQ(GameControll::keysDim, keys);
  EXPECT_EQ(engine::Time::frameCount, frame);
  EXPECT_EQ(Progress(), before);
  PrefsDatabase::Close();
  EXPECT_EQ(Progress(), before) << "on disk";
}

}  // namespace
