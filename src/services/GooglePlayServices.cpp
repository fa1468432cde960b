/*
 * Reports two scores to the games service and opens its leaderboards. When the player is not
 * signed in, ShowLeaderboardsUI goes on through Startt to SignIn. The upload is a delayed
 * coroutine that works out both scores when it runs, not when the button is tapped. Service calls
 * go through Guard, so an exception ends that step and not the game.
 */
#include "services/GooglePlayServices.h"

#include <exception>

#include "common/DataString.h"
#include "common/GameControllValues.h"
#include "common/SelectLevelValues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/services/GamesService.h"
#include "platform/store/PlayerPrefs.h"

namespace {
constexpr float kUploadAfter = 5;
constexpr int kThreeStars = 3;

[[maybe_unused]] const bool kReflected =
    engine::Reflect<GooglePlayServices>("GooglePlayServices")
        .Instance(&GooglePlayServices::instance)
        .Field("y", &GooglePlayServices::y)
        .Field("numberOf3Stars", &GooglePlayServices::numberOf3Stars)
        .Op("ShowLeaderboardsUI", &GooglePlayServices::ShowLeaderboardsUI)
        .Op("Startt", &GooglePlayServices::Startt)
        .Op("SignIn", &GooglePlayServices::SignIn)
        .Op("AddScoreToLeaderboard", &GooglePlayServices::AddScoreToLeaderboard)
        .Reset([] { GooglePlayServices::instance = nullptr; });

// Every call into the service: a failure is logged and the game goes on.
template <typename F>
void Guard(F&& f) {
  // Only types derived from std::exception are caught; anything else thrown still passes through.
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Write(std::string("Games service: ") + e.what());
  }
}
}  // namespace

std::string GooglePlayServices::LevelBoard() { return engine::Settings::GetString("leaderboardLevelId"); }
std::string GooglePlayServices::StarsBoard() { return engine::Settings::GetString("leaderboardStarsId"); }

void GooglePlayServices::Awake() { instance = this; }

void GooglePlayServices::OnDestroy() {
  // A newer copy may have registered itself in Awake already; its pointer must survive the end of
  // the older one.
  if (instance == this) instance = nullptr;
}

void GooglePlayServices::StartUpload() {
  if (gameObject()) StartCoroutine(UploadScores());
}

void GooglePlayServices::ShowLeaderboardsUI() {
  Guard([&] {
    engine::GamesService& service = engine::GamesService::Get();
    service.ShowLeaderboardUI();
    if (!service.IsAuthenticated() && instance) instance->Startt();
    StartUpload();
  });
}

void GooglePlayServices::Startt() {
  Guard([&] {
    engine::GamesService& service = engine::GamesService::Get();
    if (!service.IsAuthenticated()) {
      service.Initialize();
      service.Activate();
      SignIn();
      StartUpload();
    }
    StartUpload();
  });
}

void GooglePlayServices::SignIn() {
  Guard([&] {
    // The result is ignored here; UploadScores asks IsAuthenticated later instead.
    engine::GamesService::Get().Authenticate([](bool) {});
    StartUpload();
  });
}

engine::Coroutine GooglePlayServices::UploadScores() {
  // The wait gives a sign-in time to finish. It stands outside Guard because a co_await inside the
  // lambda would make the lambda a coroutine of its own.
  co_await engine::WaitForSeconds(kUploadAfter);
  Guard([&] {
    if (!engine::GamesService::Get().IsAuthenticated()) return;
    AddScoreToLeaderboard(LevelBoard(), GameControllValues::levelPlaying);
    // Counting starts from zero on each upload, so a repeated upload posts the full total again
    // and does not add to the last one.
    numberOf3Stars = 0;
    for (int n = 0; n < SelectLevelValues::levelUnlock; ++n) {
      y = 0;
      const int stars = engine::PlayerPrefs::GetInt(DataString::LevelKey(n));
      // A level counts once, when y reaches 2: saved stars of 3, 2 and 3 give a score of 2.
      for (; y < stars; ++y)
        if (y + 1 == kThreeStars) ++numberOf3Stars;
    }
    AddScoreToLeaderboard(StarsBoard(), numberOf3Stars);
    y = 0;
    numberOf3Stars = 0;
  });
}

void GooglePlayServices::AddScoreToLeaderboard(std::string leaderboardId, int64_t score) {
  // This has its own Guard, so a failure with the first score does not keep the second from being
  // sent.
  Guard([&] { engine::GamesService::Get().ReportScore(score, leaderboardId, [](bool) {}); });
}
