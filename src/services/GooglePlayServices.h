#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

// Posts the two leaderboard scores (the level last played, the levels won with three stars) and
// opens the leaderboards, only when the player taps the menu's leaderboard button.
class GooglePlayServices : public engine::Behaviour {
 public:
  static inline GooglePlayServices* instance = nullptr;
  int y = 0;
  int numberOf3Stars = 0;

  void Awake() override;
  void OnDestroy() override;

  void ShowLeaderboardsUI();
  void Startt();
  void SignIn();
  engine::Coroutine UploadScores();
  static void AddScoreToLeaderboard(std::string leaderboardId, int64_t score);

  static std::string LevelBoard();  // the setting "leaderboardLevelId"
  static std::string StarsBoard();  // the setting "leaderboardStarsId"

 private:
  void StartUpload();
};
