// Creation, the scene start and level starts inside the scene.
#include "level/GameControll.h"

#include <algorithm>
#include <cstdint>

#include "common/BallColors.h"
#include "common/BallSizes.h"
#include "common/DataString.h"
#include "common/Services.h"
#include "common/SettingPauseValues.h"
#include "level/BoardGrid.h"
#include "level/LevelData.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "level/StartBallList.h"
#include "pieces/BallControll.h"
#include "pieces/CheckGameEndFail.h"
#include "pieces/EffectStar.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/services/Analytics.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"
#include "services/MoreAppController.h"
#include "services/RemoteSettingsHandler.h"
#include "services/ReviewClickWindow.h"
#include "services/Vesk_AdManager2.h"

using engine::GameObject;
using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::Vector2;

namespace {
// In the order of BallSizes::kAll.
constexpr engine::SpritePtr GameControll::*kSizeSprites[BallSizes::kCount] = {
    &GameControll::XS, &GameControll::S, &GameControll::M, &GameControll::L, &GameControll::XL};
// Follows the order of kSizeSprites, so one index picks a size's picture, its template and its
// BallSizes::kAll entry. A size added to one list has to go to the same place in the others: an
// entry left out at the end compiles and becomes a null member pointer.
constexpr engine::Prefab GameControll::*kSizeTemplates[BallSizes::kCount] = {
    &GameControll::templateXS, &GameControll::templateS, &GameControll::templateM, &GameControll::templateL,
    &GameControll::templateXL};
}  // namespace

// Gives back the member itself, not a copy. There is no range check: i has to be 0 to
// BallSizes::kCount - 1, so a failed IndexOf must be replaced before it gets here.
engine::SpritePtr& GameControll::SizeSprite(int i) { return this->*kSizeSprites[i]; }
engine::Prefab& GameControll::SizeTemplate(int i) { return this->*kSizeTemplates[i]; }

namespace {
// Takes nullptr and passes it on, so callers test the result alone and scene objects that are not
// set need no check of their own.
engine::SpriteRenderer* RendererOf(GameObject* g) {
  return g ? g->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Finds the pool by its child name at each call and keeps no pointer. The name has to match the
// child of the pool manager; nullptr comes back when the manager, the child or its component is
// absent, and the callers then skip their pool work.
ObjectPooler* BallPool() {
  if (!ObjectPoolerManager::Instance) return nullptr;
  engine::Transform* t = ObjectPoolerManager::Instance->transform()->Find("ballPooler");
  return t ? t->gameObject()->GetComponent<ObjectPooler>() : nullptr;
}

// The constant exists for its initialiser, which registers the class before main uses it. The
// names are plain strings: renaming a member in C++ does not rename its entry here, and whoever
// looks it up by string still needs the old spelling.
[[maybe_unused]] const bool kReflected =
    engine::Reflect<GameControll>("GameControll")
        .Instance(&GameControll::instane)
        .Field("levelPlaying", &GameControll::levelPlaying)
        .Field("totalBall", &GameControll::totalBall)
        .Field("startBalls", &GameControll::startBalls)
        .Field("keysDim", &GameControll::keysDim)
        .Field("valuesDim", &GameControll::valuesDim)
        .Field("finishAdsVideo", &GameControll::finishAdsVideo)
        .Field("hasToResetBallCount", &GameControll::hasToResetBallCount)
        .Field("placementIntersAds", &GameControll::placementIntersAds)
        .Field("Xspace", &GameControll::Xspace)
        .Field("Yspace", &GameControll::Yspace)
        .Field("Xstart", &GameControll::Xstart)
        .Field("Ystart", &GameControll::Ystart)
        .Field("layerWall", &GameControll::layerWall)
        .Field("posBallFirst", &GameControll::posBallFirst)
        .Field("totalBallNow", &GameControll::totalBallNow)
        .Field("endTurn", &GameControll::endTurn)
        .Field("valueData", &GameControll::valueData)
        .Field("posSpawnItem", &GameControll::posSpawnItem)
        .Field("posHand", &GameControll::posHand)
        .Field("direction", &GameControll::direction)
        .Field("directionOut", &GameControll::directionOut)
        .Field("endLine", &GameControll::endLine)
        .Field("vectorUnit", &GameControll::vectorUnit)
        .Field("down", &GameControll::down)
        .Field("loaded", &GameControll::loaded)
        .Field("shootBySlider", &GameControll::shootBySlider)
        .Field("posSpawnBall", &GameControll::posSpawnBall)
        .Field("baseScore", &GameControll::baseScore)
        .Field("score", &GameControll::score)
        .Field("maxScore", &GameControll::maxScore)
        .Field("totalBricks", &GameControll::totalBricks)
        .Field("star", &GameControll::star)
        .Field("ratioScore", &GameControll::ratioScore)
        .Field("ballEnd", &GameControll::ballEnd)
        .Field("shotBall", &GameControll::shotBall)
        .Field("ballShooted", &GameControll::ballShooted)
        .Field("previousTime", &GameControll::previousTime)
        .Field("checkKey", &GameControll::checkKey)
        .Field("slMoveNext", &GameControll::slMoveNext)
        .Field("strKey", &GameControll::strKey)
        .Field("strValue", &GameControll::strValue)
        .Field("setFillAmountOneStar", &GameControll::setFillAmountOneStar)
        .Field("levelBroken", &GameControll::levelBroken)
        .Getter("board",
                [](GameControll* g) {
                  // Until Start has set ObjectPooling there is no board to ask, and a default
                  // vector is returned instead.
                  return g->ObjectPooling ? Vector2(g->ObjectPooling->position()) : Vector2();
                })
        .Op("StartPlay", &GameControll::StartPlay)
        .Op("SetAdsAfterOrBefore", &GameControll::SetAdsAfterOrBefore)
        .Op("LoadDataMap", &GameControll::LoadDataMap)
        .Op("GetDataKeys", &GameControll::GetDataKeys)
        .Op("GetDataValues", &GameControll::GetDataValues)
        .Op("GetPositionSpawnItem", &GameControll::GetPositionSpawnItem)
        .Op("SpawnItemFirst", &GameControll::SpawnItemFirst)
        .Op("CheckKeys", &GameControll::CheckKeys)
        .Op("PointerDown", &GameControll::PointerDown)
        .Op("PointerDrag", &GameControll::PointerDrag)
        .Op("PointerUp", &GameControll::PointerUp)
        .Op("PointerExit", &GameControll::PointerExit)
        .Op("OnPointerDown", &GameControll::OnPointerDown)
        .Op("ShootBallBySlider", &GameControll::ShootBallBySlider)
        .Op("OnPointerUp", &GameControll::OnPointerUp)
        .Op("SetPosBallFirst", &GameControll::SetPosBallFirst)
        .Op("SetTextBall", &GameControll::SetTextBall)
        .Op("EndTurn", &GameControll::EndTurn)
        .Op("ButtonBallComeBack", &GameControll::ButtonBallComeBack)
        .Op("ClickAddBallsPowerup", &GameControll::ClickAddBallsPowerup)
        .Op("SkipAds", &GameControll::SkipAds)
        .Op("FinishAds", &GameControll::FinishAds)
        .Op("DisablePanel", &GameControll::DisablePanel)
        .Op("CalculateScore", &GameControll::CalculateScore)
        .Op("CalculateMaxScore", &GameControll::CalculateMaxScore)
        .Op("SetStar", &GameControll::SetStar)
        .Op("SaveGame", &GameControll::SaveGame)
        .Op("LoadGame", &GameControll::LoadGame)
        .Op("LoadDataMapPlaying", &GameControll::LoadDataMapPlaying)
        .Op("ButtonPause", &GameControll::ButtonPause)
        .Reset([] {
          // These values are static and would pass from one controller to the next, so they are
          // put back by hand. The other registered fields belong to an instance and start from
          // their initialisers.
          GameControll::instane = nullptr;
          GameControll::levelPlaying = 0;
          GameControll::totalBall = 0;
          GameControll::startBalls.clear();
          GameControll::keysDim.clear();
          GameControll::valuesDim.clear();
          GameControll::finishAdsVideo = false;
          // Clearing the events drops their listeners, so nothing that subscribed before the reset
          // is called after it.
          GameControll::eventBallComeBack.Clear();
          GameControll::eventX2.Clear();
        });
}  // namespace

// Publishes the controller and fills in the stored defaults that Start reads. The latest
// controller to awake owns `instane`, which is why OnDestroy compares before it clears anything.
void GameControll::Awake() {
  engine::Application::SetFullScreen(true);
  // Every sound is made, beside the game, before a volley can start: no frame of play waits for one.
  engine::AudioClip::PreloadInBackground();
  instane = this;
  SettingPauseValues::sound ? Services::Sound().OnSound() : Services::Sound().OffSound();
  // Only a missing key is written, so stored progress survives. Start and StartPlay take their
  // level from levelUnlock when none was chosen, and with this default a first launch gets level
  // 1.
  if (!PlayerPrefs::HasKey(DataString::levelUnlock)) PlayerPrefs::SetInt(DataString::levelUnlock, 1);
  if (!PlayerPrefs::HasKey(DataString::LevelKey(1))) PlayerPrefs::SetInt(DataString::LevelKey(1), 0);
}

void GameControll::OnDestroy() {
  if (instane != this) return;  // a newer level has taken over: its pieces stay
  instane = nullptr;
  // The pools outlive the level, its pieces do not: whatever scene comes next shows none of them.
  if (ObjectPoolerManager::Instance) ObjectPoolerManager::Instance->OffAllObject();
}

// White stands in both for a missing colour and for an unknown one. The store is only read: an
// unknown colour stays there and is tested again at the next call.
engine::Color32 GameControll::BallTint() {
  const engine::Color32 c = ObscuredPrefs::GetColor(DataString::usingColor, BallColors::kWhite);
  return BallColors::Known(c) ? c : BallColors::kWhite;
}

// Carries one size index through the two ball pictures, the pool, the aim ring and the landing
// height. It has to run before a level start shows the launch ball, because ShowLaunchBall places
// that picture at BallControll::posEnd, which is set here.
void GameControll::ApplyBallSize() {
  const std::string selected = ObscuredPrefs::GetString(DataString::selectedSize);
  auto* start = RendererOf(ballImageStart);
  auto* end = RendererOf(ballImageEnd);
  int index = BallSizes::IndexOf(selected);
  if (index < 0) {
    // An empty selection takes the default size without a log line; only a name that is not in the
    // list is reported.
    if (!selected.empty())
      engine::Log::Write("Unknown ball size \"" + selected + "\": the balls use " + BallSizes::kDefault);
    index = BallSizes::kDefaultIndex;
  }
  if (const int i = index; i >= 0) {
    const BallSize& size = BallSizes::kAll[static_cast<size_t>(i)];
    if (end) end->sprite = SizeSprite(i);
    if (start) start->sprite = SizeSprite(i);
    if (ObjectPooler* pool = BallPool()) {
      // The template and the copies already made are changed together, since GrowBallPool may add
      // copies later in the same level start and the volley would otherwise mix sizes.
      pool->PooledObject = SizeTemplate(i);
      for (GameObject* ball : pool->PooledObjects) {
        // Picture and collider radius change as a pair, so that a ball bounces where its edge is
        // drawn.
        if (auto* r = RendererOf(ball)) r->sprite = SizeSprite(i);
        if (auto* c = ball->GetComponent<engine::CircleCollider2D>()) c->SetRadius(size.radius);
      }
    }
  }
  if (ballDim) {
    // The ring around the ball's landing point grows with the ball.
    const float ratio = BallSizes::kAll[static_cast<size_t>(index)].radius /
                        BallSizes::kAll[static_cast<size_t>(BallSizes::kDefaultIndex)].radius;
    // The built scale is read once, before the first change. Reading it again at every call would
    // multiply ratio upon ratio: a ratio of 1.5 applied twice would give 2.25 times the built size
    // instead of 1.5.
    if (!ballDimScaleKnown_) ballDimScale_ = ballDim->transform()->localScale();
    ballDimScaleKnown_ = true;
    ballDim->transform()->SetLocalScale(ballDimScale_ * ratio);
  }
  // The landing point follows the picture, not the stored string.
  for (int i = 0; i < BallSizes::kCount; ++i) {
    // Matches the start picture's sprite against the sizes and takes the restHeight of the match.
    // Without a start picture or a matching sprite, posEnd keeps its earlier value.
    if (start && start->sprite && start->sprite == SizeSprite(i))
      BallControll::posEnd =
          Vector2(transform()->position().x, BallSizes::kAll[static_cast<size_t>(i)].restHeight);
  }
  if (ballImageStart) ballImageStart->transform()->SetPosition(BallControll::posEnd);
}

// Prepares the scene first and chooses the level last: the level start needs the ball list, the
// landing point and the board container that are set up on the way. AfterStart then finishes both
// a fresh and a resumed level.
void GameControll::Start() {
  if (ObjectPoolerManager::Instance) {
    // The pools outlive the scene: a level scene loaded over itself starts from empty pools
    // and the board container back at the origin, or every piece would stand there twice.
    ObjectPoolerManager::Instance->OffAllObject();
    ObjectPoolerManager::Instance->transform()->SetPosition({0, 0, 0});
    if (engine::Transform* broken = ObjectPoolerManager::Instance->transform()->Find("brokenPooler"))
      broken->gameObject()->SetActive(false);
  }
  // BallTint falls back without a word, so the raw stored colour is read here as well to report an
  // unknown one.
  const engine::Color32 stored = ObscuredPrefs::GetColor(DataString::usingColor, BallColors::kWhite);
  if (!BallColors::Known(stored))
    engine::Log::Write("Unknown ball colour " + DataString::ColorKey(stored) + ": the balls use white");
  const engine::Color tint = BallTint();
  if (ObjectPooler* pool = BallPool())
    for (GameObject* ball : pool->PooledObjects)
      if (auto* r = RendererOf(ball)) r->color = tint;
  if (auto* r = RendererOf(ballImageStart)) r->color = tint;
  if (auto* r = RendererOf(ballImageEnd)) r->color = tint;
  // The ring where the volley will hit, in the balls' colour.
  if (auto* r = RendererOf(ballDim)) r->color = engine::Color(tint.r, tint.g, tint.b, r->color.a);
  ApplyBallSize();
  Services::Ads().ShowBanner();
  slMoveNext = 0;
  if (imgRunStar) imgRunStar->fillAmount = 0;
  shotBall = false;
  vectorUnit = Vector2(0, Yspace + 0.99f);
  // If the list can't be loaded, startBalls keeps what it held before; a level it has no count for
  // starts with one ball in FreshStart.
  if (auto list = StartBallList::Load()) startBalls = *list;  // read once per load, not appended
  // The board is the pool manager that lives on: a later scene's copy of it destroys itself.
  if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance) ObjectPooling = pools->transform();
  Services::Sound().PlaySoundStart();

  // A levelPlaying other than 0 was set before the scene started and is respected. With 0 the game
  // picks for itself: the level in progress if there is one, else the highest unlocked.
  if (levelPlaying != 0) {
    // A chosen level resumes only when it is the highest unlocked, a game is in progress and the
    // save has reached it. With levelUnlock 12, playing 1 and levelSave 12, choosing 12 loads the
    // saved board, while choosing 7 fails the first test and starts fresh.
    bool resume = levelPlaying == PlayerPrefs::GetInt(DataString::levelUnlock) &&
                  PlayerPrefs::GetInt(DataString::playing) != 0 &&
                  PlayerPrefs::GetInt(DataString::levelSave) >= levelPlaying;
    if (resume) {
      LoadGame();
    } else {
      FreshStart();
    }
  } else {
    ShowCrossPromotionLater();
    if (PlayerPrefs::GetInt(DataString::playing) != 0) {
      LoadGame();
    } else {
      levelPlaying = PlayerPrefs::GetInt(DataString::levelUnlock);
      FreshStart();
    }
  }
  AfterStart(true);
}

void GameControll::ShowCrossPromotionLater() {
  // A delayed call, not a sequence: the level start stops the controller's sequences right after.
  engine::GameObject* self = gameObject();
  // The id is taken now and checked with the pointer when the delay ends, because the object may
  // be destroyed in between. The call captures no `this`, so nothing of the controller is touched
  // before that check.
  const uint64_t id = self->instanceId();
  engine::Tweens::DelayedCall(kCrossPromotionDelay, [self, id] {
    if (!engine::GameObject::IsAlive(self, id)) return;  // the level scene has gone
    // The remote switch is read when the delay ends, not when the call is set up, so a value that
    // arrives in those two seconds still counts.
    if (Services::Remote().display_home_ads) Services::MoreApps().ShowSmartMoreApp();
  });
}

// The effect is optional: without the manager or its effect pool the level starts without it. The
// position is set before the object goes active, so it never shows at the place of its last use.
void GameControll::ShowStartEffect() {
  if (!ObjectPoolerManager::Instance || !ObjectPoolerManager::Instance->effectStartPooler) return;
  GameObject* fx = ObjectPoolerManager::Instance->effectStartPooler->GetPooledObject();
  fx->transform()->SetPosition({0, 0, 0});
  fx->SetActive(true);
}

void GameControll::SetBallLabel(engine::TextMesh* label, int count) {
  if (label) label->text = "x" + std::to_string(count);
}

// Builds a level from its data, with nothing taken from a save. Start and StartPlay both come here
// with levelPlaying already set, and both call AfterStart next, which adds the remote bonus, opens
// the input and saves.
void GameControll::FreshStart() {
  ShowStartEffect();
  auto count = StartBallList::CountFor(startBalls, levelPlaying);
  totalBall = count.value_or(1);
  if (txtStage) txtStage->text = "Level\n" + std::to_string(levelPlaying);
  // The launch point of a new level. AimRay casts from it and ReleaseVolley copies it as the spawn
  // point of the volley.
  posBallFirst = Vector2(0, -5.445f);
  ShowLaunchBall();
  star = 0;
  score = 0;
  // Runs before the new board is laid out: an advance or push back left from the previous turn
  // would otherwise go on and move the new pieces.
  StopTurnSequences();
  LoadDataMap();
  GetPositionSpawnItem();
  SpawnItemFirst();
  CalculateMaxScore();
  SetStar();
  // A fresh level gives the continues back. resumed_ then tells AfterStart that this start did not
  // come from the save.
  CheckGameEndFail::checkWatchedVideos = 0;
  resumed_ = false;
}

// Starts a level inside the loaded scene, without the tinting and pool clearing that Start does.
// Unlike Start it makes no resume test for a chosen level: with levelPlaying set, the board is
// always built afresh.
void GameControll::StartPlay() {
  // A restart never carries the add-balls bonus of an unfinished turn into the new level.
  hasToResetBallCount = false;
  ApplyBallSize();
  Services::Ads().ShowBanner();
  slMoveNext = 0;
  if (imgRunStar) imgRunStar->fillAmount = 0;
  shotBall = false;
  Services::Sound().PlaySoundStart();
  if (dangreous) {
    // The warning itself goes off but its parent goes on, so that switching the warning on later
    // is enough to show it.
    dangreous->SetActive(false);
    if (GameObject* zone = dangreous->parentObject()) zone->SetActive(true);
  }
  // Undoes the swap ReleaseVolley makes, for a restart that comes while balls are still flying.
  if (groupBallComeBack) groupBallComeBack->SetActive(false);
  if (groupShootBall) groupShootBall->SetActive(true);
  if (levelPlaying != 0) {
    FreshStart();
  } else if (PlayerPrefs::GetInt(DataString::playing) != 0) {
    LoadGame();
  } else {
    levelPlaying = PlayerPrefs::GetInt(DataString::levelUnlock);
    FreshStart();
  }
  AfterStart(false);
}

// The common end of both level starts. The count is settled before the pool grows and before the
// game is saved, so both work with the number of balls the level really has.
void GameControll::AfterStart(bool withRating) {
  // The menu is on its way: a level that never started must not replace the saved one.
  if (levelBroken) return;
  if (levelPlaying == 1) {
    // A resumed level keeps the continues it used.
    if (!resumed_) CheckGameEndFail::checkWatchedVideos = 0;
    if (tutorial) tutorial->SetActive(true);
  }
  // Asked on a scene start only, from level 5 on and with a connection. The flag is stored as soon
  // as the window opens, whatever the player does there, so it is asked once.
  if (withRating && levelPlaying >= 5 && Vesk_AdManager2::IsInternetConnection() &&
      PlayerPrefs::GetInt(DataString::hasReviewed) != 1) {
    Services::Review().Open();
    PlayerPrefs::SetInt(DataString::hasReviewed, 1);
  }
  // Opens the input: PointerDown and OnPointerDown return at once while endTurn is false.
  endTurn = true;
  // A remote bonus of any size leaves the level at least one ball and no more than it can hold.
  const int64_t balls = int64_t{totalBall} + Services::Remote().ball_bonus;
  // The sum is made in 64 bits, so a huge bonus can't overflow before it is held in range. With 30
  // balls, a bonus of 5 gives 35, and one of -50 gives -20, which becomes 1.
  totalBall = static_cast<int>(std::clamp<int64_t>(balls, 1, kMaxBalls));
  GrowBallPool();
  // This flag sends a later start without a chosen level to LoadGame, so the level is saved
  // straight after it.
  PlayerPrefs::SetInt(DataString::playing, 1);
  SaveGame();
  engine::Analytics::CustomEvent("game_play");
  engine::Analytics::CustomEvent("game_play_level", {{"level_number", engine::Value(levelPlaying)}});
  SetAdsAfterOrBefore();
}

// Counts every copy in the pool, in use or not, and only ever adds: a lower totalBall leaves the
// spare copies there. The loop relies on CreateObjectInPool adding to PooledObjects.
void GameControll::GrowBallPool() {
  ObjectPooler* pool = BallPool();
  if (!pool) return;
  while (static_cast<int>(pool->PooledObjects.size()) < totalBall) pool->CreateObjectInPool();
}

// Draws one place for the ad, weighted by the two remote numbers. With before 3 and after 1, a
// draw of 0, 1 or 2 gives BEFORE and 3 gives AFTER. With both at 0, a draw of 0 gives AFTER.
void GameControll::SetAdsAfterOrBefore() {
  const int before = Services::Remote().inters_ads_before_ratio;
  const int after = Services::Remote().inters_ads_after_ratio;
  int r = engine::Random::Range(0, before + after);
  placementIntersAds = r >= before ? PlacementIntersAds::AFTER : PlacementIntersAds::BEFORE;
}
