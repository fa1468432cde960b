#include "menu/BackDeviceStart.h"

#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/WindowNames.h"
#include "menu/OutGame.h"
#include "menu/SettingStart.h"
#include "menu/StartGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Input.h"
#include "services/LeaderboardWindow.h"
#include "services/MoreAppController.h"
#include "services/Redirect.h"
#include "services/ReviewClickWindow.h"
#include "windows/NoDiamonds.h"
#include "windows/NoInternet.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<BackDeviceStart>("BackDeviceStart")
        .Field("status", &BackDeviceStart::status)
        .Field("canClose", &BackDeviceStart::canClose)
        .Reset([] { BackDeviceStart::status = BackDeviceStart::kNothingOpen; });

OutGame* Confirmation() {
  StartGame* s = StartGame::instance;
  return s && s->panelOutGame ? s->panelOutGame->GetComponent<OutGame>() : nullptr;
}
}  // namespace

void BackDeviceStart::Awake() { status = kNothingOpen; }

engine::Coroutine BackDeviceStart::ReopenAfterGuard() {
  co_await engine::WaitForSeconds(kGuardSeconds);
  canClose = true;
}

void BackDeviceStart::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || !canClose) return;
  canClose = false;
  StartCoroutine(ReopenAfterGuard());

  using namespace window_names;
  // The rating prompt and the redirect pop-up dim everything behind them: the key closes them first.
  if (!PopupWindows::IsClosed(kReview)) {
    Services::Review().Close();
    return;
  }
  if (!PopupWindows::IsClosed(kRedirect)) {
    if (Redirect::instance) Redirect::instance->Close();
    return;
  }
  // The no-diamonds window stands over the window whose price it answers: it goes first, so
  // nothing stays open behind the window brought forward.
  if (!PopupWindows::IsClosed(kNoDiamonds)) {
    if (NoDiamonds::instance) NoDiamonds::instance->CloseWindow();
    return;
  }
  const bool allClosed = PopupWindows::IsClosed(kNoInternet) && PopupWindows::IsClosed(kShop) &&
                         PopupWindows::IsClosed(kBallCustomization) && PopupWindows::IsClosed(kUnlockLevel);
  if (!allClosed) {
    if (NoInternet::instance) NoInternet::instance->CloseWindow();
    if (!PopupWindows::IsClosed(kUnlockLevel)) PopupWindows::BringToFront(kUnlockLevel);
    return;
  }
  // The leaderboards stand in for the games service's own screen, which takes the key on a phone;
  // a confirmation opened under them would not be seen.
  if (!PopupWindows::IsClosed(kLeaderboard)) {
    if (LeaderboardWindow::instance) LeaderboardWindow::instance->ButClose();
    return;
  }
  // The settings card lies just where the confirmation's would open and would be left under it.
  if (StartGame* s = StartGame::instance; s && s->panelSetting && s->panelSetting->activeInHierarchy()) {
    if (auto* settings = s->panelSetting->GetComponent<SettingStart>()) settings->ButtonClose();
    return;
  }
  switch (status) {
    case kNothingOpen:
      if (StartGame::instance) StartGame::instance->ButtonOutGame();
      if (OutGame* o = Confirmation()) o->FadeIn();
      status = kQuitOpen;
      break;
    case kQuitOpen:
      if (OutGame* o = Confirmation()) o->ButtonNo();
      status = kNothingOpen;
      break;
    case kMoreGames: {
      Services::MoreApps().HideSmartMoreApp();
      StartGame* s = StartGame::instance;
      status = s && s->panelOutGame && s->panelOutGame->activeInHierarchy() ? kQuitOpen : kNothingOpen;
      break;
    }
    default:
      break;
  }
}
