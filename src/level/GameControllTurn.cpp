// The turn cycle: landing point, end of turn, win check, the board's advance and row entry,
// recall, the add-balls bonus and the push back after a continue.
#include <algorithm>

#include "common/DataString.h"
#include "common/GameLayers.h"
#include "common/Services.h"
#include "level/BoardGrid.h"
#include "level/CellKind.h"
#include "level/GameControll.h"
#include "pieces/BallControll.h"
#include "pieces/CheckGameEndFail.h"
#include "pieces/ControlEndgame.h"
#include "pieces/OpenPowerupsWindow.h"
#include "platform/core/Color.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/TextMesh.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"

using engine::PlayerPrefs;
using engine::Vector2;

namespace {
// Speed of the step down, in world units per second.
constexpr float kAdvanceSpeed = 3.f;
constexpr float kPushSpeed = 4.5f;
}  // namespace

// Sets where the next volley starts. The one in progress keeps its own copy in posSpawnBall.
void GameControll::SetPosBallFirst(Vector2 pos) {
  posBallFirst = pos;
  if (ballImageEnd) {
    ballImageEnd->transform()->SetPosition(pos);
    ballImageEnd->SetActive(true);
  }
}

void GameControll::SetTextBall() { SetBallLabel(txtSllBallEnd, BallControll::ballEndShow); }

void GameControll::EndTurn() {
  if (groupBallComeBack) groupBallComeBack->SetActive(false);
  if (groupShootBall) groupShootBall->SetActive(true);
  ballEnd = true;
  if (slider) slider->SetValue(0.5f);
  StopTurnSequences();
  StartCoroutine(EndTurnWait());
  ShowPowerupButton(true);
  if (hasToResetBallCount) {
    totalBall -= kPowerupBalls;
    SetBallLabel(txtSllBallStart, totalBall);
    SetBallLabel(txtSllBallEnd, totalBall);
    hasToResetBallCount = false;
  }
}

bool GameControll::BoxFindsBlock() {
  Vector2 size = boxCheckAll ? boxCheckAll->size() : Vector2();
  // With no direction and no distance the cast is a plain overlap test at the controller's own
  // position.
  hits =
      engine::Physics2D::BoxCastAll(transform()->position(), size, 0, Vector2(0, 0), 0, layers::kBlockMask);
  return !hits.empty();
}

// The board counts as cleared only when the box finds no block and the lists hold none. checkKey
// is refreshed only when the box comes up empty.
bool GameControll::BoardHoldsBlocks() {
  if (BoxFindsBlock()) return true;
  CheckKeys();
  return checkKey;
}

void GameControll::RecordWin() {
  // Replaying an older level changes nothing: with 7 unlocked, winning 3 keeps 7 and winning 7
  // stores 8. Callers save to disk themselves.
  if (levelPlaying >= PlayerPrefs::GetInt(DataString::levelUnlock))
    PlayerPrefs::SetInt(DataString::levelUnlock, levelPlaying + 1);
  PlayerPrefs::SetInt(DataString::playing, 0);
}

engine::Coroutine GameControll::LevelWon() {
  // The unlock, the stars and a first win's reward hold even if the app dies before the panel opens.
  ControlEndgame::CommitWin(*this);
  ControlEndgame::win = true;
  if (placementIntersAds == PlacementIntersAds::BEFORE) {
    Services::Ads().ShowInterstitial();
    co_await engine::WaitForSeconds(0.3f);
  }
  if (panelEndgame) panelEndgame->SetActive(true);
}

engine::Coroutine GameControll::EndTurnWait() {
  if (BoardHoldsBlocks()) {
    StartCoroutine(MoveNext());
    co_return;
  }
  co_await LevelWon();
}

// A stopped MoveNext cannot clear its own flag, and ObjectMoveUp would then wait forever on
// advancing_. Both flags are therefore reset together with the sequences.
void GameControll::StopTurnSequences() {
  StopAllCoroutines();
  advancing_ = false;
  pushBackDue_ = false;
}

engine::Coroutine GameControll::MoveNext() {
  if (!ObjectPooling) co_return;
  advancing_ = true;
  const Vector2 target = Vector2(ObjectPooling->position()) - vectorUnit;
  co_await engine::WaitForSeconds(0.3f);
  while (Vector2(ObjectPooling->position()) != target) {
    Vector2 now =
        Vector2::MoveTowards(ObjectPooling->position(), target, kAdvanceSpeed * engine::Time::deltaTime);
    ObjectPooling->SetPosition(now);
    if (now == target) break;
    co_await engine::NextFrame{};
  }
  advancing_ = false;
  ++slMoveNext;
  // A continue paid during the step keeps the aim locked until its push back is over.
  endTurn = !pushBackDue_;
  const int cells = static_cast<int>(keys.size());
  if (loaded < cells) {
    const int e = std::min(loaded + BoardGrid::kColumns, cells);
    for (int i = loaded; i < e; ++i) SpawnItem(i, BoardGrid::kTopRowFirstCell + (i - loaded));
    loaded = e;
  }
  GrowBallPool();  // the balls picked up in this volley fly in the next
  SaveGame();
  if (BoxFindsBlock()) co_return;
  CheckKeys();
  if (checkKey) {
    StartCoroutine(MoveNext());
    co_return;
  }
  co_await LevelWon();
}

void GameControll::ButtonBallComeBack() {
  Services::Sound().PlaySoundButton();
  shotBall = false;
  if (ballImageEnd) {
    ballImageEnd->transform()->SetPosition(BallControll::posEnd);
    ballImageEnd->SetActive(true);
  }
  if (txtSllBallEnd) txtSllBallEnd->gameObject()->SetActive(true);
  if (ballImageStart) ballImageStart->SetActive(false);
  // Ends the launching and the speed-up chain before the balls are called back, so no new ball
  // leaves after the recall. The check for the turn's end starts last.
  StopTurnSequences();
  eventBallComeBack.Invoke();
  BallControll::StartCheckEndTurn();
}

void GameControll::ClickAddBallsPowerup() { Services::Powerups().OpenWindow(); }

void GameControll::SkipAds() {
  ControlEndgame::win = false;
  if (panelEndgame) panelEndgame->SetActive(true);
  if (dangreous) dangreous->SetActive(false);
}

void GameControll::FinishAds() {
  if (panelEndgame) panelEndgame->SetActive(false);
  if (dangreous) dangreous->SetActive(false);
  shotBall = false;
  // No volley while the board moves back up: a volley's end would stop the push half way, and
  // the push's snapshot must not land in the middle of a volley.
  endTurn = false;
  pushBackDue_ = true;
  CheckGameEndFail::checkWatchedVideos += 1;
  // The level as the push back will leave it, with the continue used, is saved now: a paid
  // continue commits it with its payment, and a relaunch before the board is back up resumes
  // it pushed back.
  PlayerPrefs::SetInt(DataString::playing, 1);
  SaveGame();
  StartCoroutine(ObjectMoveUp());
  if (panelContinue)
    engine::Tweens::Scale(panelContinue->transform(), {0, 0, 0}, 0.5f).SetUpdate(true).OnComplete([this] {
      if (instane == this) DisablePanel();
    });
  if (fadingPanel2)
    if (auto* img = fadingPanel2->GetComponent<engine::ui::Image>())
      engine::Tweens::Fade(img, 0.f, 0.5f, fadingPanel2).SetUpdate(true);
}

void GameControll::DisablePanel() {
  if (panelContinue) panelContinue->SetActive(false);
  if (fadingPanel2) fadingPanel2->SetActive(false);
}

engine::Coroutine GameControll::ObjectMoveUp() {
  if (!ObjectPooling) {
    pushBackDue_ = false;
    endTurn = true;
    co_return;
  }
  // Paid while the board was still stepping down: push back from the row it steps to.
  co_await engine::WaitUntil([this] { return !advancing_; });
  const Vector2 target = Vector2(ObjectPooling->position()) + vectorUnit * kContinueRows;
  co_await engine::WaitForSeconds(0.5f);
  for (;;) {
    if (Vector2(ObjectPooling->position()) == target) co_return;
    Vector2 now =
        Vector2::MoveTowards(ObjectPooling->position(), target, kPushSpeed * engine::Time::deltaTime);
    ObjectPooling->SetPosition(now);
    if (now == target) {
      slMoveNext -= kContinueRows;
      if (loaded > BoardGrid::kLastCell) loaded -= kContinueRows * BoardGrid::kColumns;
      if (dangreous)
        if (engine::GameObject* zone = dangreous->parentObject()) zone->SetActive(true);
      PlayerPrefs::SetInt(DataString::playing, 1);
      pushBackDue_ = false;
      SaveGame();
      endTurn = true;
    }
    co_await engine::NextFrame{};
  }
}
