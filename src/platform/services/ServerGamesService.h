#pragma once
#include "platform/services/GamesService.h"

namespace engine {

// The desktop games service, on the game's server ("gamesServiceHost"). Signing in makes or
// reuses this install's player: a new one gets a name like "Player 4821" and never waits for
// input. The player id, its token and its name live sealed in the obscured store under "__"
// keys; signed in means the server has accepted that token in this run.
class ServerGamesService : public GamesService {
 public:
  static constexpr const char* kPlayerKey = "__games_player";
  static constexpr const char* kTokenKey = "__games_token";
  static constexpr const char* kNameKey = "__games_name";

  void Initialize() override;
  void Activate() override;
  bool IsAuthenticated() const override { return signedIn_; }
  bool IsSigningIn() const override { return signingIn_; }
  void Authenticate(std::function<void(bool)> done) override;
  void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> done) override;
  void ShowLeaderboardUI() override;
  std::string PlayerName() const override;
  bool Rename(const std::string& name, std::function<void(bool)> done) override;
  void LoadScores(const std::string& board, int top,
                  std::function<void(const LeaderboardPage&)> done) override;
  const std::vector<PostedScore>& Posted() const override { return posted_; }

  void Reset();  // a new in-process run: signed out, nothing posted

 private:
  void CreatePlayer(std::function<void(bool)> done);
  std::string Url(const std::string& path) const;
  bool signedIn_ = false;
  bool signingIn_ = false;
  std::vector<std::function<void(bool)>> waiting_;
  std::vector<PostedScore> posted_;
};

}  // namespace engine
