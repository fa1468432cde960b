/*
 * Draws two score boards, the player's name and the sign-in state in one window, and keeps them
 * current while it is open. Opening, the delayed coroutines and a rename lead to Refresh, which
 * asks the games service for both boards; the answers come back through callbacks that hand their
 * page to Fill. ShowPlayer handles the name, the status line and the retry button, and Update
 * calls it again while the window is visible. Two members guard the callbacks: alive_ tells
 * whether the window still exists, generation_ whether the answer belongs to the latest Refresh.
 */
#include "services/LeaderboardWindow.h"

#include <random>

#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/WindowNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/services/GamesService.h"
#include "platform/ui/Text.h"
#include "screen/Helpers.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"
#include "services/GooglePlayServices.h"

namespace {
constexpr float kAfterUpload = 6;  // the uploads post 5 s after the tap

// "rank.  name" beside its score; the player's own row spans both.
void Fill(std::vector<engine::ui::Text*>& rows, std::vector<engine::ui::Text*>& scores,
          const engine::LeaderboardPage& page) {
  if (rows.empty()) return;
  // The last row is the player's own, so six rows leave indices 0 to 4 for entries. The empty
  // check above must come first, as size() - 1 would wrap round to a huge number.
  const size_t top = rows.size() - 1;
  for (size_t i = 0; i < top; ++i) {
    // A row beyond the page's entries is blanked, so a shorter answer leaves no names or scores of
    // a longer one behind.
    const bool has = i < page.entries.size();
    if (rows[i])
      rows[i]->text = has ? std::to_string(page.entries[i].rank) + ".  " + page.entries[i].name : "";
    if (i < scores.size() && scores[i]) scores[i]->text = has ? std::to_string(page.entries[i].score) : "";
  }
  if (rows[top]) {
    // The error is tested first, so a failed load does not read as a player without a score.
    rows[top]->text = !page.error.empty() ? "Not available"
                      : page.hasPlayer    ? "You: #" + std::to_string(page.playerRank) + "  " +
                                             std::to_string(page.playerScore)
                                       : "You: no score yet";
  }
}

// A row as one line of text, its score after the name, for the driver.
engine::Value RowsValue(const std::vector<engine::ui::Text*>& rows,
                        const std::vector<engine::ui::Text*>& scores) {
  engine::Value::List l;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string score = i < scores.size() && scores[i] ? scores[i]->text : "";
    // A missing row still takes its place as a null value, so the indices match those of the rows.
    // "1.  Ann" with a score of 40 becomes "1.  Ann  40"; a row with no score beside it goes out
    // as it is.
    l.push_back(!rows[i]        ? engine::Value()
                : score.empty() ? engine::Value(rows[i]->text)
                                : engine::Value(rows[i]->text + "  " + score));
  }
  return engine::Value(l);
}

// The constant exists for its initialiser, which registers the class when the program starts. The
// getters give a null value while their object is not set.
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
        .Getter("levelRows", [](LeaderboardWindow* w) { return RowsValue(w->levelRows, w->levelScores); })
        .Getter("starsRows", [](LeaderboardWindow* w) { return RowsValue(w->starsRows, w->starsScores); })
        .Op("Open", &LeaderboardWindow::Open)
        .Op("ButClose", &LeaderboardWindow::ButClose)
        .Op("ButNewName", &LeaderboardWindow::ButNewName)
        .Op("SetName", &LeaderboardWindow::SetName)
        .Op("Refresh", &LeaderboardWindow::Refresh)
        .Op("ButRetry", &LeaderboardWindow::ButRetry)
        .Reset([] { LeaderboardWindow::instance = nullptr; });

}  // namespace

void LeaderboardWindow::Awake() {
  instance = this;
  PopupWindows::Register(window_names::kLeaderboard, window);
  // The handler holds a bare this, so the token is kept for OnDestroy to take the handler off
  // again.
  subscription_ = engine::GamesService::Get().LeaderboardsRequested().Add([this] { Open(); });
}

// Callbacks still under way hold their own share of this flag, so they can read it after the
// window is gone.
void LeaderboardWindow::OnDestroy() {
  *alive_ = false;
  engine::GamesService::Get().LeaderboardsRequested().Remove(subscription_);
  PopupWindows::Unregister(window);
  // Another window may have put itself here since, and its entry must stay.
  if (instance == this) instance = nullptr;
}

void LeaderboardWindow::Open() {
  PopupWindows::Open(window);
  if (Helpers::instance)
    Helpers::instance->DimUnder(window);  // the menu puts a notice opened first back on top
  else
    PopupWindows::BringToFront(window);
  // The boards are read up to three times: now, once a score sent just before the opening has had
  // time to arrive, and after the sign-in if the player was not signed in yet.
  Refresh();
  StartCoroutine(RefreshAfterUpload());
  if (!engine::GamesService::Get().IsAuthenticated()) StartCoroutine(RefreshOnceSignedIn());
}

void LeaderboardWindow::ButClose() {
  Services::Sound().PlaySoundButton();
  PopupWindows::Close(window);
}

engine::Coroutine LeaderboardWindow::RefreshAfterUpload() {
  // The wait is one second longer than the upload's own delay, so the second reading can include
  // the new score.
  co_await engine::WaitForSeconds(kAfterUpload);
  Refresh();
}

// The sign-in answers well before the uploads: the player's name shows as soon as it does.
engine::Coroutine LeaderboardWindow::RefreshOnceSignedIn() {
  co_await engine::WaitUntil([] { return engine::GamesService::Get().IsAuthenticated(); });
  Refresh();
}

void LeaderboardWindow::Update() {
  // The sign-in state is polled rather than announced to this window; a hidden window skips the
  // work.
  if (window && window->activeInHierarchy()) ShowPlayer();
}

// Signing in while the service is at it; once it has given up, the player is told so and may
// try again.
void LeaderboardWindow::ShowPlayer() {
  engine::GamesService& service = engine::GamesService::Get();
  // At most one of the two is true. Both are false when no sign-in is running and none has
  // succeeded, which is when the retry button shows.
  const bool signedIn = service.IsAuthenticated(), trying = !signedIn && service.IsSigningIn();
  const bool online = Services::Ads().isInternetAvailable();
  const std::string& name = service.PlayerName();
  // The first case that holds wins, so the connection matters only after signing in has stopped
  // without success. Offline with no name known, the name is blank, the status says "No
  // connection" and the button shows.
  const char* status = signedIn ? "" : trying ? "Signing in..." : online ? "Not signed in" : "No connection";
  const std::string player = !name.empty() ? name : trying ? "Not signed in" : "";
  // This runs on every frame of a visible window, so the texts and the button are touched only
  // when they differ.
  if (txtPlayer && txtPlayer->text != player) txtPlayer->text = player;
  if (txtStatus && txtStatus->text != status) txtStatus->text = status;
  if (buttonRetry && buttonRetry->activeSelf() != (!signedIn && !trying))
    buttonRetry->SetActive(!signedIn && !trying);
}

void LeaderboardWindow::ButRetry() {
  Services::Sound().PlaySoundButton();
  // Offline the sign-in gives up at once and the status says "No connection".
  if (GooglePlayServices::instance) GooglePlayServices::instance->Startt();
  // Shows the new state at once; the coroutine below then reads the boards when the sign-in
  // succeeds.
  ShowPlayer();
  StartCoroutine(RefreshOnceSignedIn());
}

void LeaderboardWindow::Refresh() {
  ShowPlayer();
  // Both requests carry the number of this refresh. If a second Refresh raises generation_ from 1
  // to 2 before the first is answered, the late answers still carry 1 and are dropped, so old
  // scores cannot cover newer ones.
  const int generation = ++generation_;
  engine::GamesService& service = engine::GamesService::Get();
  service.LoadScores(GooglePlayServices::LevelBoard(), kTop,
                     [this, alive = alive_, generation](const engine::LeaderboardPage& p) {
                       // The flag has to be tested first: generation_ and the rows belong to the
                       // window and may be read only while it lives.
                       if (*alive && generation == generation_) Fill(levelRows, levelScores, p);
                     });
  service.LoadScores(GooglePlayServices::StarsBoard(), kTop,
                     [this, alive = alive_, generation](const engine::LeaderboardPage& p) {
                       if (!*alive || generation != generation_) return;
                       Fill(starsRows, starsScores, p);
                       ShowPlayer();
                     });
}

bool LeaderboardWindow::SetName(std::string name) {
  // The returned value tells at once whether the name was accepted; the callback comes when the
  // renaming has finished. It ignores the outcome and reads the boards again, as their rows show
  // names too.
  return engine::GamesService::Get().Rename(name, [this, alive = alive_](bool) {
    if (*alive) Refresh();
  });
}

void LeaderboardWindow::ButNewName() {
  Services::Sound().PlaySoundButton();
  std::random_device device;
  // The remainder is 0 to 8999, so the number always has four digits: a draw of 9001 leaves 1 and
  // gives "Player 1001". Those 11 characters keep within SetName's limit.
  SetName("Player " + std::to_string(1000 + device() % 9000));
}
