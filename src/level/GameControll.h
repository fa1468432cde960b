#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/GameControllValues.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Vector.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/render/Sprite.h"

namespace engine {
class BoxCollider2D;
class LineRenderer;
struct PhysicsMaterial2D;
class TextMesh;
}  // namespace engine
namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui
class EffectStar;

// The level controller: lays the board out from the pools, handles aiming and the volley, runs
// the turn cycle with the board's advance and the win check, keeps the score and the stars,
// and saves the level in progress. One per level scene, published in `instane`; its class-wide
// values are GameControllValues'.
class GameControll : public engine::Behaviour, public GameControllValues {
 public:
  enum class PlacementIntersAds { BEFORE = 0, AFTER = 1 };

  static inline engine::Event<> eventBallComeBack;
  static inline engine::Event<> eventX2;
  engine::GameObject* shateredParent = nullptr;
  engine::GameObject* fadingPanel = nullptr;
  engine::GameObject* fadingPanel2 = nullptr;
  engine::GameObject* resizingSettingsPanel = nullptr;
  engine::Prefab templateXS, templateS, templateM, templateL, templateXL;
  engine::SpritePtr XS, S, M, L, XL;
  // The sprite and template of ball size i of BallSizes::kAll.
  engine::SpritePtr& SizeSprite(int i);
  engine::Prefab& SizeTemplate(int i);
  bool hasToResetBallCount = false;
  // The colour of the balls: the one in use, white when the store holds no colour we sell.
  static engine::Color32 BallTint();
  // A ball count label: "x" and the count.
  void SetBallLabel(engine::TextMesh* label, int count);
  // The power-up button: usable, or greyed and deaf (from a release or a purchase to the end of
  // the volley).
  void ShowPowerupButton(bool usable);
  // The power-up's balls go into the saved level with their payment: a relaunch before the shot
  // still has them, for that one volley.
  static void KeepPowerupInSnapshot();
  // A won level: the next level unlocks when this was the highest, nothing is left to resume.
  // Written, not saved: the caller commits it with what else the win stores.
  void RecordWin();
  engine::GameObject* addBallsPowerupButton = nullptr;
  static inline GameControll* instane = nullptr;
  PlacementIntersAds placementIntersAds = PlacementIntersAds::BEFORE;
  engine::GameObject* tutorial = nullptr;
  engine::GameObject* panelContinue = nullptr;
  engine::GameObject* ballDim = nullptr;
  engine::GameObject* x2 = nullptr;
  engine::GameObject* dangreous = nullptr;
  engine::ui::Text* txtScore = nullptr;
  std::shared_ptr<engine::PhysicsMaterial2D> phyMaterial;
  EffectStar* effectStar1 = nullptr;
  EffectStar* effectStar2 = nullptr;
  EffectStar* effectStar3 = nullptr;
  engine::ui::Image* imgRunStar = nullptr;
  engine::GameObject* panelEndgame = nullptr;
  engine::BoxCollider2D* boxCheckAll = nullptr;
  engine::ui::Text* txtStage = nullptr;
  engine::GameObject* groupShootBall = nullptr;
  engine::GameObject* groupBallComeBack = nullptr;
  engine::GameObject* panelPause = nullptr;
  float Xspace = 0, Yspace = 0, Xstart = 0, Ystart = 0;
  engine::LineRenderer* lineRenderer1 = nullptr;
  engine::LineRenderer* lineRenderer2 = nullptr;
  int layerWall = 0;
  engine::GameObject* ballImageStart = nullptr;
  engine::GameObject* ballImageEnd = nullptr;
  engine::TextMesh* txtSllBallStart = nullptr;
  engine::TextMesh* txtSllBallEnd = nullptr;
  engine::Vector2 posBallFirst;
  int totalBallNow = 0;
  bool endTurn = false;
  engine::ui::Slider* slider = nullptr;
  std::vector<std::string> valueData;
  // One list with keysDim and valuesDim, as the pieces and the save see them.
  std::vector<int>& keys = keysDim;
  std::vector<int>& values = valuesDim;
  std::vector<engine::Vector2> posSpawnItem;
  engine::Vector2 posHand, direction, directionOut, endLine;
  engine::Vector2 vectorUnit;
  bool down = false;
  int loaded = 0;
  bool shootBySlider = false;
  engine::Vector2 posSpawnBall;
  engine::Transform* ObjectPooling = nullptr;
  int baseScore = 10, score = 0, maxScore = 0, totalBricks = 0, star = 0;
  float ratioScore = 0;
  bool ballEnd = false;
  bool shotBall = false;
  int ballShooted = 0;
  float previousTime = 0;
  engine::RaycastHit2D pointDim;
  std::vector<engine::RaycastHit2D> hits;
  bool checkKey = false;
  int slMoveNext = 0;
  // Rows a continue pushes the board back up.
  static constexpr int kContinueRows = 3;
  std::string strKey, strValue;
  float setFillAmountOneStar = 0;

  // Set-up and level starts.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void StartPlay();
  void SetAdsAfterOrBefore();
  void ApplyBallSize();
  // Makes the ball copies the next volley lacks, so that the volley makes none: called when the
  // level starts and whenever the count may have grown outside a volley.
  void GrowBallPool();

  // Level data and grid.
  void LoadDataMap();
  void GetDataKeys();
  void GetDataValues();
  void GetPositionSpawnItem();
  void SpawnItemFirst();
  void CheckKeys();
  void SpawnItem(int cell, int gridIndex);

  // Aiming and the volley.
  void PointerDown(engine::Vector2 worldPoint);
  void PointerDrag(engine::Vector2 worldPoint);
  void PointerUp();
  void PointerExit();
  void OnPointerDown();
  void ShootBallBySlider();
  void OnPointerUp();
  engine::Vector2 SliderDirection() const;

  // Turn cycle.
  void SetPosBallFirst(engine::Vector2 pos);
  void SetTextBall();
  void EndTurn();
  void ButtonBallComeBack();
  void ClickAddBallsPowerup();
  void SkipAds();
  void FinishAds();
  void DisablePanel();
  // The win check: blocks in the checked box, or block kinds still in the cell lists.
  bool BoardHoldsBlocks();
  bool BoxFindsBlock();

  // Score and stars.
  void CalculateScore();
  void CalculateMaxScore();
  void SetStar();

  // Saved level in progress.
  void SaveGame();
  void LoadGame();
  void LoadDataMapPlaying();
  void ButtonPause();

  // The level could not be loaded: the board stays empty.
  bool levelBroken = false;

 private:
  engine::Vector3 ballDimScale_{};  // the aim marker's built scale, for size M
  bool ballDimScaleKnown_ = false;
  engine::Coroutine ShootBall();
  engine::Coroutine Duplicated(float time);
  engine::Coroutine EndTurnWait();
  engine::Coroutine MoveNext();
  engine::Coroutine ObjectMoveUp();
  engine::Coroutine RunLineStar();
  engine::Coroutine LevelWon();
  static constexpr float kCrossPromotionDelay = 2.f;
  void ShowCrossPromotionLater();

  void AimRay(engine::Vector2 d, int mask, float bounceLength);
  void ReleaseVolley();
  void FreshStart();
  void ShowStartEffect();
  void AfterStart(bool withRating);
  void RecordSilentWin();
  // The ball picture and its count at the launch point, the landing picture hidden.
  void ShowLaunchBall();
  void ShowAimMarker();
  static int CountActiveBalls();
  // Every timed sequence of the controller ends, and with them the advance and the push back.
  void StopTurnSequences();
  bool advancing_ = false;    // the board is stepping down a row
  bool pushBackDue_ = false;  // a continue was paid and the board is not back up yet
  bool resumed_ = false;      // this level start restored the saved level
  // The advance the snapshot stands at: the one under way counted as done, a continue's push
  // back as made. A continue's payment so commits the board it will leave, in mid-advance too.
  int SnapshotMoveNext() const;
};
