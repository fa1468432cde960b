/*
 * Shows the result of a level and carries the player on from it. CommitWin stores a win and its
 * reward before the panel opens and leaves the level number in firstWinPaid. Activating the panel
 * runs OnEnable, which resets it and branches on the static win flag, so callers must set win
 * first. The won branch uses firstWinPaid and the stored reward mark to decide whether the reward
 * is shown. Next, Retry and Menu share LeaveBoard, whose returned delay holds back the restart or
 * the menu, and leaving_ lets one of them through per opening.
 */
#include "pieces/ControlEndgame.h"

#include <vector>

#include "common/DataString.h"
#include "common/Palette.h"
#include "common/SceneIndex.h"
#include "common/Services.h"
#include "common/Wallet.h"
#include "level/GameControll.h"
#include "level/LentBallSize.h"
#include "level/LevelData.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/EffectStar.h"
#include "pieces/ParticleEndgame.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/TextRasterizer.h"
#include "platform/services/Analytics.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"
#include "services/RewardRule.h"
#include "windows/NoInternet.h"

using engine::ObscuredPrefs;
using engine::PlayerPrefs;

namespace {
constexpr float kWindowTime = 0.5f;
constexpr float kNextGrowTime = 1.5f;
constexpr float kStarInterval = 0.5f;
constexpr float kAfterInterstitial = 0.2f;
const engine::Vector3 kNextUnderReward{0, -350, 0};
const engine::Vector3 kNextAlone{0, -160, 0};
const engine::Vector3 kNextAfterDoubling{0, -235, 0};
const char* const kBannerState = "status";

engine::Value NameOf(engine::GameObject* g) {
  return engine::GameObject::IsAlive(g) ? engine::Value(g->name()) : engine::Value();
}

[[maybe_unused]] const bool kReflected =
    engine::Reflect<ControlEndgame>("ControlEndgame")
        .Instance(&ControlEndgame::instance)
        .Field("win", &ControlEndgame::win)
        .Field("doubleMultiplier", &ControlEndgame::doubleMultiplier)
        .Field("unitStar", &ControlEndgame::unitStar)
        .Getter("butNext", [](ControlEndgame* c) { return NameOf(c->butNext); })
        .Getter("butWatch", [](ControlEndgame* c) { return NameOf(c->butWatch); })
        .Getter("butReplay", [](ControlEndgame* c) { return NameOf(c->butReplay); })
        .Getter("reward", [](ControlEndgame* c) { return c->rewardText(); })
        .Getter("txtWatch", [](ControlEndgame* c) { return c->txtWatch ? c->txtWatch->text : std::string(); })
        .Getter("txtStage", [](ControlEndgame* c) { return c->txtStage ? c->txtStage->text : std::string(); })
        .Field("spriteComplete", &ControlEndgame::spriteComplete)
        .Field("spriteFail", &ControlEndgame::spriteFail)
        .Getter("imgStatus",
                [](ControlEndgame* c) {
                  return c->imgStatus ? engine::ToValue(c->imgStatus->sprite) : engine::Value();
                })
        .Getter("effectStar",
                [](ControlEndgame* c) {
                  // One entry per star slot, 1 when lit; an empty slot reports 0, so the list
                  // keeps its length of three.
                  std::vector<int> lit;
                  for (EffectStar* s : c->effectStar) lit.push_back(s && s->lit() ? 1 : 0);
                  return lit;
                })
        .Getter("animStatus", [](ControlEndgame* c) { return c->animStatus && c->animStatus->enabled(); })
        .Op("ButtonNext", &ControlEndgame::ButtonNext)
        .Op("ButtonRetry", &ControlEndgame::ButtonRetry)
        .Op("ButtonClose", &ControlEndgame::ButtonClose)
        .Op("DoubleRewardButton", &ControlEndgame::DoubleRewardButton)
        .Op("DoubleUpRewards", &ControlEndgame::DoubleUpRewards)
        .Op("DoubleUpRewardsAgain", &ControlEndgame::DoubleUpRewardsAgain)
        .Op("SetEndGame", &ControlEndgame::SetEndGame)
        .Reset([] {
          ControlEndgame::instance = nullptr;
          ControlEndgame::win = false;
          ControlEndgame::firstWinPaid = 0;
        });

void OpenNoInternetWindow() {
  if (NoInternet::instance) NoInternet::instance->OpenWindow();
}

void KillFadesOf(engine::ui::Image* img) {
  if (img) engine::Tweens::Kill(static_cast<engine::Fadable*>(img));
}

engine::ui::Image* DimOf(GameControll* g) {
  return g && g->fadingPanel2 ? g->fadingPanel2->GetComponent<engine::ui::Image>() : nullptr;
}
}  // namespace

void ControlEndgame::Awake() { instance = this; }

void ControlEndgame::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Asks the level data itself instead of a fixed count, so adding a level after the last one is
// enough to bring Next back.
bool ControlEndgame::NextLevelExists() { return LevelData::Load(GameControll::levelPlaying + 1).loadable; }

std::string ControlEndgame::rewardText() const {
  // A hidden reward line reads as empty even though its label keeps the old text.
  if (!reward || !reward->activeSelf()) return "";
  auto* t = reward->GetComponentInChildren<engine::ui::Text>(true);
  return t ? t->text : "";
}

void ControlEndgame::SetReward(const std::string& text, bool withIcon) {
  if (!reward) return;
  auto* t = reward->GetComponentInChildren<engine::ui::Text>(true);
  if (t) t->text = text;
  if (rewardIcon) rewardIcon->SetActive(withIcon);
  // The text and the icon after it are centred together by the text's measured width, so the
  // icon never covers a digit whatever the amount.
  engine::RectTransform* label = t ? engine::RectTransform::Of(t->gameObject()) : nullptr;
  engine::RectTransform* icon = engine::RectTransform::Of(rewardIcon);
  int width = 0, height = 0;
  if (!label || !icon || !engine::TextRasterizer::Measure(text, t->fontSize, t->fontStyle, width, height))
    return;
  const float w = static_cast<float>(width);
  const float iconSide = withIcon ? icon->sizeDelta.x + kRewardIconGap : 0.f;
  // The row is centred on x = 0. With text 100 wide, an icon of 40 and the gap of 16, the row is
  // 156 wide and starts at -78: the text's centre lands at -28 and the icon's at 58, ending at 78.
  // Without the icon the text centre is 0.
  const float left = -(w + iconSide) / 2;
  label->SetAnchoredPosition({left + w / 2, label->anchoredPosition().y});
  icon->SetAnchoredPosition({left + w + kRewardIconGap + icon->sizeDelta.x / 2, icon->anchoredPosition().y});
}

void ControlEndgame::OnEnable() {
  Listen(balance_, Wallet::changed, [this](int balance) { ShowBalance(balance); });
  // Tweens of an earlier closing must not switch this opening off.
  engine::Tweens::Kill(transform());
  // Both flags still hold their values from the last closing; left set, they would block the
  // buttons and the next ClosePanel.
  leaving_ = false;
  closing_ = false;
  // Taken on the first opening only, because DoubleUpRewards overwrites the label with "Double
  // Again" and a later opening would otherwise record that.
  if (!watchLabelTaken_ && txtWatch) {
    firstWatchLabel_ = txtWatch->text;
    watchLabelTaken_ = true;
  }
  doubleMultiplier = 0;
  if (txtWatch) txtWatch->text = firstWatchLabel_;
  // Must come before OpenWon, which may replace this line with the notice that there are no more
  // levels.
  SetReward("Reward: " + std::to_string(kFirstWinReward), true);
  if (butNext) {
    engine::Tweens::Kill(butNext->transform());
    // Next starts at zero scale and stays unseen until Explodee grows it, once the panel's own
    // opening has finished.
    butNext->transform()->SetLocalScale({0, 0, 0});
  }

  GameControll* g = GameControll::instane;
  if (g && g->fadingPanel2) {
    g->fadingPanel2->SetActive(true);
    if (engine::ui::Image* dim = DimOf(g)) {
      KillFadesOf(dim);
      engine::Tweens::Fade(dim, palette::kDimAlpha, kWindowTime, g->fadingPanel2).SetUpdate(true);
    }
  }
  engine::Tweens::Scale(transform(), {1, 1, 1}, kWindowTime)
      .SetUpdate(true)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([this] { Explodee(); });

  // The objects outlive each opening, so both branches set the shared buttons, note and reward
  // line either way and rely on nothing left from the previous result.
  if (win)
    OpenWon();
  else
    OpenLost();
  if (txtStage) txtStage->text = "Level " + std::to_string(GameControll::levelPlaying);

  // A ball size lent by a video lasts one level.
  LentBallSize::End();
  ShowBalance(Wallet::Balance());
}

void ControlEndgame::OpenWon() {
  GameControll* g = GameControll::instane;
  Services::Sound().PlaySoundWin();
  if (imgStatus) imgStatus->sprite = spriteComplete;
  if (txtStatus) txtStatus->text = captionComplete;
  if (butNext) butNext->SetActive(true);
  if (reward) reward->SetActive(true);
  if (butWatch) butWatch->SetActive(true);
  if (butReplay) butReplay->SetActive(false);
  if (failNote) failNote->SetActive(false);
  if (animStatus) {
    animStatus->SetEnabled(true);
    animStatus->Play(kBannerState);
  }

  const int star = g ? g->star : 0;
  // A win with no star shows none, not the stars of the panel's last opening.
  unitStar = star >= 1 && star <= 3 ? star : 0;
  // Started after unitStar is set, since the coroutine uses it as its loop limit.
  StartCoroutine(StarAnimation());

  // After CommitWin the best stars are already stored, so the repeated store finds nothing higher
  // and this call mainly sends the events.
  SetEndGame();

  // The win's commit paid the reward; a panel opened without one (nothing in the game does)
  // pays it here, with its mark.
  const std::string rewardKey = DataString::RewardKey(GameControll::levelPlaying);
  // If CommitWin has just paid level 7, firstWinPaid is 7 and the reward is shown without paying
  // again. On a replay of a rewarded level it is 0 and the stored mark is 1, so neither path pays
  // and paid stays false.
  bool paid = firstWinPaid == GameControll::levelPlaying;
  // Used up at once, so a later opening for the same level cannot take this payment for its own.
  firstWinPaid = 0;
  if (!paid && PlayerPrefs::GetInt(rewardKey) != 1) {
    Wallet::Earn(kFirstWinReward, [&] { PlayerPrefs::SetInt(rewardKey, 1); });
    paid = true;
  }
  // Without a reward line and watch button above it, Next moves up from y -350 to -160.
  if (!paid) {
    if (reward) reward->SetActive(false);
    if (butWatch) butWatch->SetActive(false);
    if (butNext) butNext->transform()->SetLocalPosition(kNextAlone);
  } else if (butNext) {
    butNext->transform()->SetLocalPosition(kNextUnderReward);
  }
  PlayerPrefs::Save();

  // Past the last shipped level there is nowhere to go on to: the reward line says so, and a
  // doubling would rewrite that line, so it waits for the next level too. A replay for more
  // stars takes the place of Next.
  if (!NextLevelExists()) {
    if (butNext) butNext->SetActive(false);
    if (butWatch) butWatch->SetActive(false);
    if (butReplay) butReplay->SetActive(true);
    // A replay may have hidden the reward line just above, so it is switched on again to carry the
    // notice.
    if (reward) reward->SetActive(true);
    SetReward("More levels soon", false);
  }
}

// Leaves the saved data alone: a loss stores no stars and pays nothing, and only the display and
// the analytics events change.
void ControlEndgame::OpenLost() {
  Services::Sound().PlaySoundEndGameFail();
  if (imgStatus) imgStatus->sprite = spriteFail;
  if (txtStatus) txtStatus->text = captionFail;
  if (butNext) butNext->SetActive(false);
  if (butReplay) butReplay->SetActive(true);
  if (failNote) failNote->SetActive(true);
  if (reward) reward->SetActive(false);
  if (butWatch) butWatch->SetActive(false);
  if (animStatus) {
    animStatus->Stop();
    animStatus->SetEnabled(false);
  }
  engine::Analytics::CustomEvent("game_lose");
  engine::Analytics::CustomEvent("game_lose_level",
                                 {{"level_number", engine::Value(GameControll::levelPlaying)}});
}

engine::Coroutine ControlEndgame::StarAnimation() {
  // With two stars, the first lights 0.5 seconds after the start and the second at 1 second. The
  // array size is a second limit, and empty slots still take their wait.
  for (int i = 0; i < unitStar && i < static_cast<int>(effectStar.size()); ++i) {
    co_await engine::WaitForSeconds(kStarInterval);
    if (effectStar[static_cast<size_t>(i)]) effectStar[static_cast<size_t>(i)]->Win();
  }
}

void ControlEndgame::Explodee() {
  if (ParticleEndgame* confetti = ParticleEndgame::instance) {
    confetti->Doitsthing();
    confetti->Explode();
  }
  // Next's growth is tied to the end of the panel's opening, and OnEnable kills this tween so that
  // a quick reopening starts from zero again.
  if (butNext)
    engine::Tweens::Scale(butNext->transform(), {1, 1, 1}, kNextGrowTime)
        .SetUpdate(true)
        .SetEase(engine::Ease::OutBack);
}

// Returns 0.2 seconds when an interstitial was shown and 0 otherwise; each caller must wait that
// long before it restarts the level or loads the menu.
float ControlEndgame::LeaveBoard() {
  if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance) {
    pools->transform()->SetPosition({0, 0, 0});
    pools->OffAllObject();
  }
  GameControll* g = GameControll::instane;
  if (g && g->placementIntersAds == GameControll::PlacementIntersAds::AFTER) {
    Services::Ads().ShowInterstitial();
    return kAfterInterstitial;
  }
  return 0;
}

void ControlEndgame::ClosePanel() {
  // Retry starts the closing at once and the restart asks for it again: one closing will do.
  if (closing_) return;
  closing_ = true;
  GameControll* g = GameControll::instane;
  if (engine::ui::Image* dim = DimOf(g)) {
    KillFadesOf(dim);
    engine::GameObject* dimObject = g->fadingPanel2;
    // The panel and the dim layer go off together when the fade ends. The layer is captured here,
    // so the callback does not depend on GameControll still pointing to it.
    engine::Tweens::Fade(dim, 0, kWindowTime, dimObject).SetUpdate(true).OnComplete([this, dimObject] {
      dimObject->SetActive(false);
      gameObject()->SetActive(false);
    });
  }
  // An opening tween still running would pull the scale towards 1 while this one shrinks it to 0.
  engine::Tweens::Kill(transform());
  engine::Tweens::Scale(transform(), {0, 0, 0}, kWindowTime)
      .SetUpdate(true)
      .SetEase(engine::Ease::InBack)
      .OnComplete([this] {
        // Without a dim layer to wait for, the panel goes when it has shrunk.
        if (!DimOf(GameControll::instane)) gameObject()->SetActive(false);
      });
}

void ControlEndgame::ButtonNext() {
  if (leaving_ || !NextLevelExists()) return;  // past the last level the button is not shown
  leaving_ = true;
  Services::Sound().PlaySoundButton();
  const float delay = LeaveBoard();
  // Raised before the restart is started, so the ball count below and StartPlay both work on the
  // new level.
  GameControll::levelPlaying += 1;
  // Levels count from 1 and startBalls from 0: going from level 7 to 8 reads startBalls[7]. Past
  // the end of the list totalBall keeps its value.
  const size_t index = static_cast<size_t>(GameControll::levelPlaying - 1);
  if (index < GameControll::startBalls.size()) GameControll::totalBall = GameControll::startBalls[index];
  StartCoroutine(LevelRestart(delay));
}

void ControlEndgame::ButtonRetry() {
  if (leaving_) return;
  leaving_ = true;
  Services::Sound().PlaySoundButton();
  const float delay = LeaveBoard();
  // The level number stays the same here; only its starting ball count is restored, so the retry
  // does not begin with what the lost or won game left.
  const size_t index = static_cast<size_t>(GameControll::levelPlaying - 1);
  if (GameControll::levelPlaying >= 1 && index < GameControll::startBalls.size())
    GameControll::totalBall = GameControll::startBalls[index];
  StartCoroutine(LevelRestart(delay));
  // The closing takes 0.5 seconds and the restart waits at most 0.2, so at normal speed the new
  // board is set up while the panel is still shrinking. A longer interstitial delay would need
  // checking against that.
  ClosePanel();
}

engine::Coroutine ControlEndgame::LevelRestart(float delay) {
  // With no interstitial the wait is skipped altogether.
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  if (GameControll::instane) GameControll::instane->StartPlay();
  ClosePanel();
}

void ControlEndgame::ButtonClose() {
  if (leaving_) return;
  leaving_ = true;
  Services::Sound().PlaySoundButton();
  const float delay = LeaveBoard();
  // The menu replaces the whole scene, so this path has no closing animation.
  if (delay <= 0)
    engine::SceneManager::LoadScene(SceneIndex::kMenu);
  else
    StartCoroutine(LoadMenu(delay));
}

engine::Coroutine ControlEndgame::LoadMenu(float delay) {
  co_await engine::WaitForSeconds(delay);
  engine::SceneManager::LoadScene(SceneIndex::kMenu);
}

void ControlEndgame::DoubleRewardButton() {
  if (!Services::Ads().isInternetAvailable()) {
    OpenNoInternetWindow();
    return;
  }
  engine::Analytics::CustomEvent("watch_video");
  RewardRule::AskForDoubling();
  RewardRule::ShowVideo();
}

void ControlEndgame::AddDiamonds(int amount) { Wallet::Earn(amount); }

void ControlEndgame::ShowBalance(int balance) {
  if (txtDiamonds) txtDiamonds->text = std::to_string(balance);
}

// The first 5 diamonds were paid with the win, so doubling adds another 5 and the line shows the
// total of 10.
void ControlEndgame::DoubleUpRewards() {
  SetReward("Reward: " + std::to_string(2 * kFirstWinReward), true);
  if (txtWatch) txtWatch->text = "Double Again";
  AddDiamonds(kFirstWinReward);
}

// Adds 10 to the 10 already paid, matching the 20 on the line. The watch button then goes, which
// leaves no third doubling on offer, and Next moves up to y -235.
void ControlEndgame::DoubleUpRewardsAgain() {
  SetReward("Reward: " + std::to_string(4 * kFirstWinReward), true);
  if (butWatch) butWatch->SetActive(false);
  if (butNext) butNext->transform()->SetLocalPosition(kNextAfterDoubling);
  AddDiamonds(2 * kFirstWinReward);
}

// Keeps the best result: with 3 stars stored, a replay ending with 2 writes nothing. Saving to
// disk is left to the callers.
void ControlEndgame::StoreStars() {
  const int star = GameControll::instane ? GameControll::instane->star : 0;
  const std::string key = DataString::LevelKey(GameControll::levelPlaying);
  if (star > PlayerPrefs::GetInt(key)) PlayerPrefs::SetInt(key, star);
}

void ControlEndgame::CommitWin(GameControll& level) {
  const std::string rewardKey = DataString::RewardKey(GameControll::levelPlaying);
  // Read before record runs, because record writes the same mark.
  const bool first = PlayerPrefs::GetInt(rewardKey) != 1;
  // Captures by reference, including the level, so it is valid only during this call and must not
  // be kept for later.
  const auto record = [&] {
    level.RecordWin();
    StoreStars();
    if (first) PlayerPrefs::SetInt(rewardKey, 1);
  };
  if (first) {
    // The unlock, stars and mark are written inside the payment, so the diamonds and the mark that
    // stops a second payment are stored together.
    Wallet::Earn(kFirstWinReward, record);
  } else {
    // A replay pays nothing but may still raise the stars, and with no payment to commit them it
    // has to save them itself.
    record();
    PlayerPrefs::Save();
  }
  // Tells the panel's next opening that this level's reward is already in the balance; a replay
  // writes 0, which also clears a number left from an earlier win.
  firstWinPaid = first ? GameControll::levelPlaying : 0;
}

// Static and free of panel members, so a win can be recorded without an instance.
void ControlEndgame::SetEndGame() {
  StoreStars();
  engine::Analytics::CustomEvent("game_win");
  engine::Analytics::CustomEvent("game_win_level",
                                 {{"level_number", engine::Value(GameControll::levelPlaying)}});
}
