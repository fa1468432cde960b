/*
 * Runs the player's account, scores and leaderboards as web requests whose callbacks finish the
 * work later. Authenticate proves the stored player and token, or has CreatePlayer make new ones;
 * the other calls read them from ObscuredPrefs. ReportScore and Rename need a sign-in in this run,
 * while LoadScores does not. GamesService::Get gives the service put in with Set, or else the one
 * instance kept here.
 */
#include "platform/services/ServerGamesService.h"

#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"

namespace engine {
namespace {
constexpr size_t kMaxName = 24;

ServerGamesService& Default() {
  static ServerGamesService s;
  return s;
}
GamesService*& Current() {
  static GamesService* current = nullptr;
  return current;
}

[[maybe_unused]] const bool kReset = [] {
  Engine::RegisterReset([] { Default().Reset(); });
  return true;
}();

std::optional<Value::Object> Answer(const WebRequest& r) {
  auto v = ParseJson(r.text());
  if (!v || !v->isObject()) return std::nullopt;
  return v->asObject();
}

// A missing field and one of another type both read as empty, so callers test only for that.
std::string Field(const Value::Object& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->second.isString() ? it->second.asString() : "";
}

int64_t Number(const Value::Object& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->second.isNumber() ? it->second.asInt() : 0;
}

std::string DefaultName() {
  std::random_device device;
  // The remainder is 0 to 8999, so the number always has four digits: 3821 gives "Player 4821".
  // That is 11 characters and passes ValidName. Nothing here keeps two players from getting the
  // same name.
  return "Player " + std::to_string(1000 + device() % 9000);
}
}  // namespace

GamesService& GamesService::Get() { return Current() ? *Current() : Default(); }
// Keeps only the pointer, so the caller must hold the service alive while it is set. Null brings
// the default back.
void GamesService::Set(GamesService* service) { Current() = service; }

bool GamesService::ValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxName) return false;
  // Only printable ASCII passes, from space to tilde, so the size in bytes is also the number of
  // characters: 24 pass, 25 do not.
  for (unsigned char c : name)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

void ServerGamesService::Reset() {
  signedIn_ = signingIn_ = false;
  // Callbacks still waiting are dropped without being called.
  waiting_.clear();
  posted_.clear();
  LeaderboardsRequested().Clear();
}

void ServerGamesService::Initialize() {}
void ServerGamesService::Activate() {}

std::string ServerGamesService::Url(const std::string& path) const {
  return WebRequest::Address(Settings::GetString("gamesServiceHost"), path);
}

std::string ServerGamesService::PlayerName() const { return ObscuredPrefs::GetString(kNameKey); }

void ServerGamesService::ShowLeaderboardUI() { LeaderboardsRequested().Invoke(); }

void ServerGamesService::Authenticate(std::function<void(bool)> done) {
  if (signedIn_) {
    // Here done runs before Authenticate returns; otherwise it waits for a server's answer.
    if (done) done(true);
    return;
  }
  // Queued before the check below, so callers that come during a sign-in share its one request and
  // its result.
  if (done) waiting_.push_back(std::move(done));
  if (signingIn_) return;
  signingIn_ = true;
  auto finish = [this](bool ok) {
    signingIn_ = false;
    signedIn_ = ok;
    // The list is moved out and the flags are set before any callback runs. A callback that calls
    // Authenticate again after a failure then starts a new attempt and joins a fresh list, not the
    // one being walked.
    auto callbacks = std::move(waiting_);
    waiting_.clear();
    for (auto& cb : callbacks) cb(ok);
  };
  const std::string player = ObscuredPrefs::GetString(kPlayerKey);
  const std::string token = ObscuredPrefs::GetString(kTokenKey);
  if (player.empty() || token.empty()) {
    CreatePlayer(finish);
    return;
  }
  // The server has no sign-in of its own: setting the name it already has proves the token.
  std::string name = PlayerName();
  // A stored name that would not pass is replaced by a made-up one, which is stored only after the
  // server has taken it.
  if (!ValidName(name)) name = DefaultName();
  WebRequest www = WebRequest::PostJson(Url("/players/" + player + "/name"),
                                        DumpJson(Value(Value::Object{{"token", token}, {"name", name}})));
  www.OnDone([this, finish, name](const WebRequest& r) {
    if (r.error().empty()) {
      ObscuredPrefs::SetString(kNameKey, name);
      finish(true);
    } else if (r.responseCode() == 401 || r.responseCode() == 404) {
      // Only these two answers give up the stored player. Other errors, such as a lost connection,
      // keep it, or a short outage would cost the player the account. signingIn_ stays set while
      // CreatePlayer runs, and finish still answers everyone waiting.
      Log::Write("Games service: this install's player was refused (" + r.error() + "); a new one is made");
      CreatePlayer(finish);
    } else {
      Log::Write("Games service: sign-in failed: " + r.error());
      finish(false);
    }
  });
  www.SendWebRequest();
}

// Calls done without testing it, so it must not be empty.
void ServerGamesService::CreatePlayer(std::function<void(bool)> done) {
  const std::string name = DefaultName();
  WebRequest www = WebRequest::PostJson(Url("/players"), DumpJson(Value(Value::Object{{"name", name}})));
  www.OnDone([done, name](const WebRequest& r) {
    auto answer = r.error().empty() ? Answer(r) : std::nullopt;
    std::string player = answer ? Field(*answer, "player") : "";
    std::string token = answer ? Field(*answer, "token") : "";
    // Both values are needed to sign in later, so half an answer counts as a failure and leaves
    // the stored player untouched.
    if (player.empty() || token.empty()) {
      Log::Write("Games service: no player could be made: " +
                 (r.error().empty() ? "unreadable answer" : r.error()));
      done(false);
      return;
    }
    ObscuredPrefs::SetString(kPlayerKey, player);
    ObscuredPrefs::SetString(kTokenKey, token);
    ObscuredPrefs::SetString(kNameKey, name);
    ObscuredPrefs::Save();
    done(true);
  });
  www.SendWebRequest();
}

void ServerGamesService::ReportScore(int64_t score, const std::string& board,
                                     std::function<void(bool)> done) {
  if (!signedIn_) {
    // A score reported while signed out is not kept for later.
    if (done) done(false);
    return;
  }
  Value::Object body{{"player", ObscuredPrefs::GetString(kPlayerKey)},
                     {"token", ObscuredPrefs::GetString(kTokenKey)},
                     {"score", Value(score)}};
  WebRequest www = WebRequest::PostJson(Url("/leaderboards/" + board + "/scores"), DumpJson(Value(body)));
  www.OnDone([this, done, board, score](const WebRequest& r) {
    const bool ok = r.error().empty();
    if (ok) {
      // Holds only scores the server accepted, in the order of its answers, which need not be the
      // order of the calls.
      posted_.push_back({board, score});
    } else {
      Log::Write("Games service: the score for " + board + " was not posted: " + r.error());
    }
    if (done) done(ok);
  });
  www.SendWebRequest();
}

bool ServerGamesService::Rename(const std::string& name, std::function<void(bool)> done) {
  // False means that nothing was sent and done will never be called. True means only that the
  // request is on its way; done tells whether the name was taken.
  if (!ValidName(name) || !signedIn_) return false;
  const std::string player = ObscuredPrefs::GetString(kPlayerKey);
  WebRequest www = WebRequest::PostJson(
      Url("/players/" + player + "/name"),
      DumpJson(Value(Value::Object{{"token", ObscuredPrefs::GetString(kTokenKey)}, {"name", name}})));
  www.OnDone([done, name](const WebRequest& r) {
    const bool ok = r.error().empty();
    if (ok) {
      // Until the server agrees, PlayerName keeps giving the old name.
      ObscuredPrefs::SetString(kNameKey, name);
      ObscuredPrefs::Save();
    } else {
      Log::Write("Games service: the new name was refused: " + r.error());
    }
    if (done) done(ok);
  });
  www.SendWebRequest();
  return true;
}

// done must not be empty: it is called on failure as well as on success.
void ServerGamesService::LoadScores(const std::string& board, int top,
                                    std::function<void(const LeaderboardPage&)> done) {
  std::string path = "/leaderboards/" + board + "?top=" + std::to_string(top);
  const std::string player = ObscuredPrefs::GetString(kPlayerKey);
  // The id is added when one is stored, signed in or not: board "weekly", top 10 and player "p1"
  // give "/leaderboards/weekly?top=10&player=p1".
  if (!player.empty()) path += "&player=" + player;
  WebRequest www = WebRequest::Get(Url(path));
  www.OnDone([done](const WebRequest& r) {
    LeaderboardPage page;
    auto answer = r.error().empty() ? Answer(r) : std::nullopt;
    if (!answer) {
      // A failed load is told by this text, with no entries and no player in the page.
      page.error = r.error().empty() ? "unreadable answer" : r.error();
      done(page);
      return;
    }
    auto entries = answer->find("entries");
    // An answer without a list gives an empty page, not an error.
    if (entries != answer->end() && entries->second.isList()) {
      for (const Value& e : entries->second.asList()) {
        if (!e.isObject()) continue;
        const auto& o = e.asObject();
        // A missing score or rank becomes 0 and a missing name becomes empty; the entry is still
        // listed.
        page.entries.push_back({Field(o, "name"), Number(o, "score"), static_cast<int>(Number(o, "rank"))});
      }
    }
    auto me = answer->find("player");
    if (me != answer->end() && me->second.isObject()) {
      // Tells a player whose score is 0 from an answer that has no player in it.
      page.hasPlayer = true;
      page.playerScore = Number(me->second.asObject(), "score");
      page.playerRank = static_cast<int>(Number(me->second.asObject(), "rank"));
    }
    done(page);
  });
  www.SendWebRequest();
}

}  // namespace engine
