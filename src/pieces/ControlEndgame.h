#pragma once
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class EffectStar;
class GameControll;

// The level-end panel, won or lost: stars, the first-win reward and its doubling, confetti,
// and the way on to the next level, a retry or the menu.
class ControlEndgame : public engine::Behaviour {
 public:
  // The first win of a level pays this once.
  static constexpr int kFirstWinReward = 5;
  // Canvas units between the reward text and its diamond.
  static constexpr float kRewardIconGap = 16;

  static inline ControlEndgame* instance = nullptr;
  int doubleMultiplier = 0;
  // The panel shows a won level.
  static inline bool win = false;
  engine::ui::Image* imgStatus = nullptr;
  engine::ui::Text* txtStage = nullptr;
  engine::ui::Text* txtWatch = nullptr;
  engine::GameObject* butNext = nullptr;
  engine::GameObject* butWatch = nullptr;
  engine::GameObject* butReplay = nullptr;
  engine::GameObject* reward = nullptr;
  engine::SpritePtr spriteComplete, spriteFail;
  std::array<EffectStar*, 3> effectStar{};
  engine::Animator* animStatus = nullptr;
  int unitStar = 0;
  // Beside the banner picture: its words, one line for each outcome.
  engine::ui::Text* txtStatus = nullptr;
  std::string captionComplete = "Level Complete", captionFail = "Level Failed";
  // The diamond next to the reward line, hidden when the line says something else.
  engine::GameObject* rewardIcon = nullptr;
  // The lost panel's word on what happened, where the won panel shows its reward.
  engine::GameObject* failNote = nullptr;
  // The player's balance.
  engine::ui::Text* txtDiamonds = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void ButtonNext();
  void ButtonRetry();
  void ButtonClose();
  void DoubleRewardButton();
  void DoubleUpRewards();
  void DoubleUpRewardsAgain();
  // A won level's best stars stored (only when higher) and the win events sent: by the won
  // panel, and with no panel for a win found on pause or quit.
  static void SetEndGame();
  // A level just won: its unlock, its best stars and, on its first win, the reward with its
  // mark, all in one commit, before the panel opens (which then shows the reward paid).
  static void CommitWin(GameControll& level);
  // The level whose first-win reward CommitWin paid, until its panel opens; 0 for none.
  static inline int firstWinPaid = 0;
  // Whether a level follows the one being played.
  static bool NextLevelExists();

  // What the reward line and the doubling label say now.
  std::string rewardText() const;

 private:
  engine::Coroutine StarAnimation();
  engine::Coroutine LevelRestart(float delay);
  engine::Coroutine LoadMenu(float delay);
  void Explodee();
  void OpenWon();
  void OpenLost();
  void SetReward(const std::string& text, bool withIcon);
  void AddDiamonds(int amount);
  void ShowBalance(int balance);
  // Leaving, first steps shared by Next, Retry and Menu: the board back at the origin, empty,
  // and the interstitial when it comes after the panel. The delay before acting.
  float LeaveBoard();
  void ClosePanel();

  static void StoreStars();

  std::string firstWatchLabel_;
  bool watchLabelTaken_ = false;
  bool leaving_ = false;  // Next, Retry or Menu has been chosen: the panel takes no second choice
  bool closing_ = false;
  engine::Subscription balance_;
};
