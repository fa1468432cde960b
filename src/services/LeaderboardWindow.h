#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace engine::ui {
class Text;
}

// The desktop's screen of all leaderboards, a window of the menu: both boards' best entries and
// the player's own rank, and the player's name, which can be changed. It opens whenever the
// games service is asked for its leaderboard screen.
class LeaderboardWindow : public engine::Behaviour {
 public:
  static constexpr int kTop = 5;
  static inline LeaderboardWindow* instance = nullptr;
  engine::GameObject* window = nullptr;
  engine::ui::Text* txtPlayer = nullptr;
  engine::ui::Text* txtStatus = nullptr;
  engine::GameObject* buttonRetry = nullptr;  // shown while the player is not signed in
  // kTop rows ("1.  name", cut to fit), then the player's own; the scores stand beside them.
  std::vector<engine::ui::Text*> levelRows;
  std::vector<engine::ui::Text*> starsRows;
  std::vector<engine::ui::Text*> levelScores;
  std::vector<engine::ui::Text*> starsScores;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void ButClose();
  // A fresh default name ("Player 1234").
  void ButNewName();
  // Renames the player; false when the name is not 1 to 24 printable characters.
  bool SetName(std::string name);
  // Reads both boards again.
  void Refresh();
  // Signs in again after a sign-in failed.
  void ButRetry();

  // The status line follows the sign-in as it goes, also when it fails.
  void Update() override;

 private:
  engine::Coroutine RefreshAfterUpload();
  engine::Coroutine RefreshOnceSignedIn();
  void ShowPlayer();
  engine::Event<>::Token subscription_ = 0;
  // Answers arrive later; one that finds the window gone does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int generation_ = 0;  // answers of an earlier refresh are dropped
};
