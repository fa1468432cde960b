#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace engine {

struct LeaderboardEntry {
  std::string name;
  int64_t score = 0;
  int rank = 0;
};

struct LeaderboardPage {
  std::string error;                      // empty when the board was read
  std::vector<LeaderboardEntry> entries;  // best first
  bool hasPlayer = false;                 // the local player has a score on this board
  int64_t playerScore = 0;
  int playerRank = 0;
};

struct PostedScore {
  std::string board;
  int64_t score = 0;
};

// The online games service: sign-in and leaderboards. Callbacks run on the main loop. On a
// phone it is the platform's; the desktop one talks to the game's server (ServerGamesService).
class GamesService {
 public:
  virtual ~GamesService() = default;
  // The live service (the desktop one unless a test set another).
  static GamesService& Get();
  static void Set(GamesService* service);  // nullptr: back to the default

  virtual void Initialize() = 0;  // with the default client configuration
  virtual void Activate() = 0;    // as the platform's social back end
  virtual bool IsAuthenticated() const = 0;
  // A sign-in asked for and not answered yet.
  virtual bool IsSigningIn() const { return false; }
  virtual void Authenticate(std::function<void(bool)> done) = 0;
  virtual void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> done) = 0;
  // Asks for the screen of all leaderboards; whoever draws it listens to LeaderboardsRequested.
  virtual void ShowLeaderboardUI() = 0;

  virtual std::string PlayerName() const = 0;
  // A new display name (1 to 24 printable characters); false at once when it is not one.
  virtual bool Rename(const std::string& name, std::function<void(bool)> done) = 0;
  virtual void LoadScores(const std::string& board, int top,
                          std::function<void(const LeaderboardPage&)> done) = 0;
  // Scores the service accepted in this run, in order.
  virtual const std::vector<PostedScore>& Posted() const = 0;

  Event<>& LeaderboardsRequested() { return leaderboardsRequested_; }

  static bool ValidName(const std::string& name);

 private:
  Event<> leaderboardsRequested_;
};

}  // namespace engine
