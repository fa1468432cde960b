// The saved level in progress: the snapshot, its restore, the pause button's silent win and
// the closing check.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/DataString.h"
#include "common/Palette.h"
#include "common/Services.h"
#include "level/BoardGrid.h"
#include "level/CellKind.h"
#include "level/GameControll.h"
#include "level/LentBallSize.h"
#include "level/LevelData.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/BallControll.h"
#include "pieces/CheckGameEndFail.h"
#include "pieces/ControlEndgame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screen/EventSystemPrisavka.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"

using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::Vector2;

namespace {
// What play can leave in a snapshot, with room to spare. Anything outside was edited or
// damaged, and resuming it would run the level on numbers it cannot hold.
constexpr int kMaxLevel = 1000000;
constexpr int kMaxScore = 1000000000;
// Doubling a value at this bound gives 2000000000, which still fits a 32-bit int.
constexpr int kMaxCellValue = 1000000000;

// Why the saved level cannot be resumed, or nothing when it can.
std::string SnapshotProblem() {
  // Both bounds are inclusive. The text returned for a bad value becomes the reason LoadGame logs;
  // an empty string means the value passed.
  auto outside = [](const char* what, const char* key, int v, int lo, int hi) -> std::string {
    if (v >= lo && v <= hi) return {};
    return std::string(what) + " \"" + key + "\" is " + std::to_string(v);
  };
  // All three checks run while the list is built, and the first failure in list order is reported.
  // A stored 0 is refused for the level and the ball count but accepted for the score.
  for (const std::string& why :
       {outside("its level number", DataString::levelPlaying, PlayerPrefs::GetInt(DataString::levelPlaying),
                1, kMaxLevel),
        outside("its ball count", DataString::totalBallPlaying,
                PlayerPrefs::GetInt(DataString::totalBallPlaying), 1, GameControll::kMaxBalls),
        outside("its score", DataString::scorePlaying, PlayerPrefs::GetInt(DataString::scorePlaying), 0,
                kMaxScore)})
    if (!why.empty()) return why;
  // Both NaN and infinity are refused here, before LoadGame uses the point as the launch position.
  for (const char* key : {DataString::posXFirstBall, DataString::posYFirstBall})
    if (!std::isfinite(PlayerPrefs::GetFloat(key)))
      return std::string("its launch point \"") + key + "\" is not a number";
  std::vector<int> cells;
  // Entries that are not numbers are logged and skipped by ParseCells without refusing the
  // snapshot; only oversized numbers do that.
  for (const char* key : {DataString::key, DataString::value}) {
    if (!LevelData::ParseCells(PlayerPrefs::GetString(key), cells,
                               std::string("saved level \"") + key + "\""))
      return std::string("its cells \"") + key + "\" hold a number too large for an int";
    for (int v : cells)
      if (v < -kMaxCellValue || v > kMaxCellValue)
        return std::string("its cells \"") + key + "\" hold " + std::to_string(v);
  }
  return {};
}
}  // namespace

// Counts the rows the board will have stepped down once the movement under way is over. With
// slMoveNext at 5, a step in progress gives 6, a push back still due gives 5 - kContinueRows, and
// both together give 6 - kContinueRows.
int GameControll::SnapshotMoveNext() const {
  return slMoveNext + (advancing_ ? 1 : 0) - (pushBackDue_ ? kContinueRows : 0);
}

// Changes the stored snapshot and leaves totalBall alone. The count and the flag belong together:
// LoadGame turns the flag into hasToResetBallCount, and EndTurn then takes the same kPowerupBalls
// off again. Each call adds the balls once more.
void GameControll::KeepPowerupInSnapshot() {
  PlayerPrefs::SetInt(DataString::totalBallPlaying,
                      PlayerPrefs::GetInt(DataString::totalBallPlaying) + kPowerupBalls);
  PlayerPrefs::SetInt(DataString::powerupPlaying, 1);
}

// Callers must bring slMoveNext, advancing_ and pushBackDue_ up to date first, because they decide
// which cells are written. Cells go out from the highest index down, the order of a level's text,
// so that ParseCells restores them when it reverses the list.
void GameControll::SaveGame() {
  PlayerPrefs::SetInt(DataString::totalBallPlaying, totalBall);
  PlayerPrefs::SetInt(DataString::levelPlaying, levelPlaying);
  PlayerPrefs::SetInt(DataString::scorePlaying, score);
  PlayerPrefs::SetInt(DataString::maxScorePlaying, maxScore);
  PlayerPrefs::SetFloat(DataString::posXFirstBall, posBallFirst.x);
  PlayerPrefs::SetFloat(DataString::posYFirstBall, posBallFirst.y);
  PlayerPrefs::SetInt(DataString::levelSave, levelPlaying);
  PlayerPrefs::SetInt(DataString::continuesPlaying, CheckGameEndFail::checkWatchedVideos);
  PlayerPrefs::SetInt(DataString::powerupPlaying, hasToResetBallCount ? 1 : 0);
  strKey.clear();
  strValue.clear();
  // Rows that have stepped below the board are left out. After two steps the first 2 * kColumns
  // cells are dropped, and the next one becomes cell 0 of the resumed level.
  const int first = BoardGrid::kColumns * SnapshotMoveNext();
  for (int i = static_cast<int>(keysDim.size()) - 1; i >= first; --i) {
    // A push back larger than the steps taken makes first negative, and the rows missing at the
    // bottom are filled with empty cells. The comma leads here because cell 0 was written without
    // one: kinds {1, 2} with first at -1 give "2,1,0", which reads back as {0, 1, 2}.
    if (i < 0) {
      strKey += ",0";
      strValue += ",0";
      continue;
    }
    const std::string k = std::to_string(keysDim[static_cast<size_t>(i)]);
    // A cell without a value is saved as 0, which keeps both lists the same length.
    const std::string v =
        std::to_string(i < static_cast<int>(valuesDim.size()) ? valuesDim[static_cast<size_t>(i)] : 0);
    if (i == first || i == 0) {
      strKey += k;
      strValue += v;
    } else {
      strKey += k + ",";
      strValue += v + ",";
    }
  }
  PlayerPrefs::SetString(DataString::key, strKey);
  PlayerPrefs::SetString(DataString::value, strValue);
  // A block in the cells left out stands below the bottom row, on the fail line, which notices
  // it at the next physics step: a kill before that must not resume the level without it.
  for (int i = 0; i < first && i < static_cast<int>(keysDim.size()); ++i)
    if (CellKind::IsBlock(keysDim[static_cast<size_t>(i)])) PlayerPrefs::SetInt(DataString::playing, 0);
  // Durable at once: a kill or a crash resumes the level from here.
  PlayerPrefs::Save();
}

void GameControll::LoadDataMapPlaying() {
  valueData = {PlayerPrefs::GetString(DataString::key), PlayerPrefs::GetString(DataString::value)};
  GetDataKeys();
  GetDataValues();
}

// The whole snapshot is checked before any of it is applied, so a refused one leaves no mix of
// saved and fresh state behind.
void GameControll::LoadGame() {
  if (const std::string why = SnapshotProblem(); !why.empty()) {
    // With no level chosen yet, the fresh start falls back to the unlocked one.
    if (levelPlaying == 0) levelPlaying = PlayerPrefs::GetInt(DataString::levelUnlock);
    engine::Log::Write("The saved level cannot be resumed: " + why + "; level " +
                       std::to_string(levelPlaying) + " starts afresh");
    FreshStart();
    return;
  }
  LentBallSize::End();
  resumed_ = true;
  ShowStartEffect();
  levelPlaying = PlayerPrefs::GetInt(DataString::levelPlaying);
  totalBall = PlayerPrefs::GetInt(DataString::totalBallPlaying);
  // The continues already used and a power-up bought for the next volley hold on: a relaunch
  // gives neither a fresh set nor the balls for good.
  CheckGameEndFail::checkWatchedVideos = std::max(0, PlayerPrefs::GetInt(DataString::continuesPlaying));
  hasToResetBallCount = PlayerPrefs::GetInt(DataString::powerupPlaying) == 1;
  ShowPowerupButton(!hasToResetBallCount);
  if (txtStage) txtStage->text = "Level\n" + std::to_string(levelPlaying);
  posBallFirst = Vector2(PlayerPrefs::GetFloat(DataString::posXFirstBall),
                         PlayerPrefs::GetFloat(DataString::posYFirstBall));
  BallControll::posEnd.x = posBallFirst.x;
  ShowLaunchBall();
  score = PlayerPrefs::GetInt(DataString::scorePlaying);
  star = 0;
  // A MoveNext still running would move the board and add rows on top of the restored cells.
  // Stopping it also clears advancing_ and pushBackDue_, which the next SaveGame reads.
  StopTurnSequences();
  LoadDataMapPlaying();
  GetPositionSpawnItem();
  SpawnItemFirst();
  CalculateMaxScore();
  SetStar();
}

// Records the win without the panel or the advert wait of LevelWon. RecordWin also sets "playing"
// to 0, and the save makes both hold if the app closes next.
void GameControll::RecordSilentWin() {
  RecordWin();
  ControlEndgame::SetEndGame();
  PlayerPrefs::Save();
}

void GameControll::ButtonPause() {
  Services::Sound().PlaySoundButton();
  // BoardHoldsBlocks looks at the pieces on the board and then at keysDim, so a board that is
  // clear for the moment is no win while keysDim still holds a block.
  if (!BoardHoldsBlocks()) RecordSilentWin();
  if (panelPause) panelPause->SetActive(true);
  if (shateredParent) {
    for (engine::Transform* shard : shateredParent->transform()->children())
      engine::Destroy(shard->gameObject());
  }
  if (resizingSettingsPanel)
    engine::Tweens::Scale(resizingSettingsPanel->transform(), {1, 1, 1}, 0.5f).SetUpdate(true);
  if (fadingPanel)
    if (auto* img = fadingPanel->GetComponent<engine::ui::Image>())
      engine::Tweens::Fade(img, palette::kDimAlpha, 0.5f, fadingPanel).SetUpdate(true);
  Services::Ads().HideBanner();
  Services::UiEvents().Restart();
  // Game time stops here, which is why the panel's tweens are set with SetUpdate(true): they have
  // to play on while the game stands still.
  engine::Time::timeScale = 0;
}

void GameControll::OnApplicationQuit() {
  // A broken level has placed no blocks, so the check below could take it for a cleared board and
  // unlock the next level.
  if (levelBroken) return;
  if (!BoardHoldsBlocks()) RecordSilentWin();
}
