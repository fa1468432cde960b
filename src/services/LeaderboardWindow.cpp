#include "services/LeaderboardWindow.h"

#include <random>

#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/WindowNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/services/GamesService.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"
#include "services/GooglePlayServices.h"

namespace {
constexpr float kAfterUpload = 6;  // the uploads post 5 s after the tap

[[maybe_unused]] const bool kReflected =
    engine::Reflect<LeaderboardWindow>("LeaderboardWindow")
        .Instance(&LeaderboardWindow::instance)
        .Getter("window",
                [](LeaderboardWindow* w) {
                  return w->window ? engine::Value(w->window->Path()) : engine::Value();
                })
        .Getter("txtPlayer",
                [](LeaderboardWindow* w) {
                  return w->txtPlayer ? engine::Value(w->txtPlayer->text) : engine::Value();
                })
        .Getter("txtStatus",
                [](LeaderboardWindow* w) {
                  return w->txtStatus ? engine::Value(w->txtStatus->text) : engine::Value();
                })
        .Getter("levelRows",
                [](LeaderboardWindow* w) {
                  engine::Value::List l;
                  for (auto* t : w->levelRows) l.push_back(t ? engine::Value(t->text) : engine::Value());
                  return engine::Value(l);
                })
        .Getter("starsRows",
                [](LeaderboardWindow* w) {
                  engine::Value::List l;
                  for (auto* t : w->starsRows) l.push_back(t ? engine::Value(t->text) : engine::Value());
                  return engine::Value(l);
                })
        .Op("Open", &LeaderboardWindow::Open)
        .Op("ButClose", &LeaderboardWindow::ButClose)
        .Op("ButNewName", &LeaderboardWindow::ButNewName)
        .Op("SetName", &LeaderboardWindow::SetName)
        .Op("Refresh", &LeaderboardWindow::Refresh)
        .Reset([] { LeaderboardWindow::instance = nullptr; });

void Fill(std::vector<engine::ui::Text*>& rows, const engine::LeaderboardPage& page) {
  if (rows.empty()) return;
  const size_t top = rows.size() - 1;
  for (size_t i = 0; i < top; ++i) {
    if (!rows[i]) continue;
    rows[i]->text = i < page.entries.size()
                        ? std::to_string(page.entries[i].rank) + ".  " + page.entries[i].name + "  " +
                              std::to_string(page.entries[i].score)
                        : "";
  }
  if (rows[top]) {
    rows[top]->text = !page.error.empty() ? "Not available"
                      : page.hasPlayer    ? "You: #" + std::to_string(page.playerRank) + "  " +
                                             std::to_string(page.playerScore)
                                       : "You: no score yet";
  }
}
}  // namespace

void LeaderboardWindow::Awake() {
  instance = this;
  PopupWindows::Register(window_names::kLeaderboard, window);
  subscription_ = engine::GamesService::Get().LeaderboardsRequested().Add([this] { Open(); });
}

void LeaderboardWindow::OnDestroy() {
  *alive_ = false;
  engine::GamesService::Get().LeaderboardsRequested().Remove(subscription_);
  PopupWindows::Unregister(window);
  if (instance == this) instance = nullptr;
}

void LeaderboardWindow::Open() {
  PopupWindows::Open(window);
  PopupWindows::BringToFront(window);
  Refresh();
  StartCoroutine(RefreshAfterUpload());
  if (!engine::GamesService::Get().IsAuthenticated()) StartCoroutine(RefreshOnceSignedIn());
}

void LeaderboardWindow::ButClose() {
  Services::Sound().PlaySoundButton();
  PopupWindows::Close(window);
}

engine::Coroutine LeaderboardWindow::RefreshAfterUpload() {
  co_await engine::WaitForSeconds(kAfterUpload);
  Refresh();
}

// The sign-in answers well before the uploads: the player's name shows as soon as it does.
engine::Coroutine LeaderboardWindow::RefreshOnceSignedIn() {
  co_await engine::WaitUntil([] { return engine::GamesService::Get().IsAuthenticated(); });
  Refresh();
}

void LeaderboardWindow::ShowPlayer() {
  engine::GamesService& service = engine::GamesService::Get();
  if (txtPlayer) txtPlayer->text = service.PlayerName().empty() ? "Not signed in" : service.PlayerName();
  if (txtStatus)
    txtStatus->text = service.IsAuthenticated()               ? ""
                      : Services::Ads().isInternetAvailable() ? "Signing in..."
                                                              : "No connection";
}

void LeaderboardWindow::Refresh() {
  ShowPlayer();
  const int generation = ++generation_;
  engine::GamesService& service = engine::GamesService::Get();
  service.LoadScores(GooglePlayServices::LevelBoard(), kTop,
                     [this, alive = alive_, generation](const engine::LeaderboardPage& p) {
                       if (*alive && generation == generation_) Fill(levelRows, p);
                     });
  service.LoadScores(GooglePlayServices::StarsBoard(), kTop,
                     [this, alive = alive_, generation](const engine::LeaderboardPage& p) {
                       if (!*alive || generation != generation_) return;
                       Fill(starsRows, p);
                       ShowPlayer();
                     });
}

bool LeaderboardWindow::SetName(std::string name) {
  return engine::GamesService::Get().Rename(name, [this, alive = alive_](bool) {
    if (*alive) Refresh();
  });
}

void LeaderboardWindow::ButNewName() {
  Services::Sound().PlaySoundButton();
  std::random_device device;
  SetName("Player " + std::to_string(1000 + device() % 9000));
}
