/*
 * Drives the menu scene: it shows the balance and the level to play, and its button handlers open
 * windows or start the game. Awake publishes the instance and the unlocked level for other
 * classes, and OnEnable subscribes to balance changes. Play stores the chosen level and activates
 * the loading panel, while the quit and more-games handlers set BackDeviceStart::status to steer
 * the next back key press.
 */
#include "menu/StartGame.h"

#include <algorithm>
#include <string>

#include "common/DataString.h"
#include "common/GameControllValues.h"
#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/Wallet.h"
#include "common/WindowNames.h"
#include "level/LevelData.h"
#include "map/SelectLevel.h"
#include "menu/BackDeviceStart.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "screen/Helpers.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"
#include "services/GooglePlayServices.h"
#include "services/ReviewClickWindow.h"
#include "shop/BallCustomization.h"
#include "shop/Shop.h"
#include "windows/NoInternet.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<StartGame>("StartGame")
        .Instance(&StartGame::instance)
        .Field("urlMoregame", &StartGame::urlMoregame)
        .Getter("panelOutGame",
                [](StartGame* s) {
                  return s->panelOutGame ? engine::Value(s->panelOutGame->Path()) : engine::Value();
                })
        .Getter("panelLoading",
                [](StartGame* s) {
                  return s->panelLoading ? engine::Value(s->panelLoading->Path()) : engine::Value();
                })
        .Op("ButtonShop", &StartGame::ButtonShop)
        .Op("ButtonBallCustomization", &StartGame::ButtonBallCustomization)
        .Op("OpenLeaderboards", &StartGame::OpenLeaderboards)
        .Op("ButtonMoreGame", &StartGame::ButtonMoreGame)
        .Op("ButtonRate", &StartGame::ButtonRate)
        .Op("ButtonOutGame", &StartGame::ButtonOutGame)
        .Op("ButtonBall", &StartGame::ButtonBall)
        .Op("ButtonClassic", &StartGame::ButtonClassic)
        .Op("PlayHighestLevel", &StartGame::PlayHighestLevel)
        .Op("OpenBallWindow", &StartGame::OpenBallWindow)
        .Op("ButtonSetting", &StartGame::ButtonSetting)
        .Reset([] { StartGame::instance = nullptr; });

void ButtonSound() { Services::Sound().PlaySoundButton(); }

// The highest unlocked level that ships: a store that unlocked past the last level plays the last.
int FrontierLevel() {
  // At least 1, even if 0 is stored. With 100 levels shipped, a stored 120 gives 100 and a stored
  // 40 stays 40; a shipped count of 0 sets no upper limit.
  const int unlocked = std::max(1, engine::PlayerPrefs::GetInt(DataString::levelUnlock, 1));
  const int shipped = LevelData::ShippedLevels();
  return shipped > 0 ? std::min(unlocked, shipped) : unlocked;
}
}  // namespace

void StartGame::Awake() {
  instance = this;
  engine::Application::SetFullScreen(true);
  if (panelLoading) panelLoading->SetActive(false);
  // SelectLevel's buttons compare against this copy rather than the store, so it is filled in
  // before they can be relied on to show their locks.
  SelectLevel::levelUnlock = engine::PlayerPrefs::GetInt(DataString::levelUnlock);
  // The confirmation sleeps until it is first opened, yet it is one of the scene's windows.
  PopupWindows::Register(window_names::kOutGame, panelOutGame);
}

void StartGame::Start() {
  // Uses the same function as PlayHighestLevel, so the caption and the level started follow one
  // rule.
  if (txtClassic) txtClassic->text = "LEVEL " + std::to_string(FrontierLevel());
  // The subscription reports changes, so the opening balance has to be drawn here.
  ShowBalance(Wallet::Balance());
}

void StartGame::OnEnable() {
  Listen(balance_, Wallet::changed, [this](int balance) { ShowBalance(balance); });
}

void StartGame::ShowBalance(int balance) {
  if (txtDiamonds) txtDiamonds->text = std::to_string(balance);
}

void StartGame::OnDestroy() {
  // Left alone if another copy has taken over the pointer.
  if (instance == this) instance = nullptr;
  PopupWindows::Unregister(panelOutGame);
}

void StartGame::ButtonShop() {
  ButtonSound();
  if (Shop::instance) Shop::instance->OpenShop();
}

void StartGame::ButtonBallCustomization() {
  ButtonSound();
  OpenBallWindow();
}

// The notice does not replace the leaderboards: offline, both are opened, the notice first. It
// then has to be raised again, through DimUnder when Helpers exists and through BringToFront
// otherwise.
void StartGame::OpenLeaderboards() {
  const bool offline = !Services::Ads().isInternetAvailable();
  if (offline && NoInternet::instance) NoInternet::instance->OpenWindow();
  if (GooglePlayServices::instance) GooglePlayServices::instance->ShowLeaderboardsUI();
  // The leaderboards open in front of their siblings: the notice must stay in front of them,
  // with the dim between the two cards.
  if (offline && Helpers::instance)
    Helpers::instance->DimUnder(PopupWindows::Find(window_names::kNoInternet));
  else if (offline)
    PopupWindows::BringToFront(window_names::kNoInternet);
}

void StartGame::ButtonMoreGame() {
  // With this status the next back key press that finds no window to close hides the
  // cross-promotion view instead of asking to quit.
  BackDeviceStart::status = BackDeviceStart::kMoreGames;
  engine::Application::OpenURL(urlMoregame);
}

void StartGame::ButtonRate() { Services::Review().Open(); }

// Shows the card alone. The backdrop needs a separate call to OutGame::FadeIn, which the back
// key's handler makes right after this one.
void StartGame::ButtonOutGame() {
  ButtonSound();
  BackDeviceStart::status = BackDeviceStart::kQuitOpen;
  if (!panelOutGame) return;
  panelOutGame->SetActive(true);
  PopupWindows::Open(panelOutGame);
}

void StartGame::ButtonBall() { ButtonSound(); }

void StartGame::ButtonClassic() { ButtonSound(); }

void StartGame::PlayHighestLevel() {
  // Must be stored before the panel is activated, because the loader on that panel starts loading
  // the level scene as soon as it is enabled.
  GameControllValues::levelPlaying = FrontierLevel();
  if (panelLoading) panelLoading->SetActive(true);
}

void StartGame::OpenBallWindow() {
  if (BallCustomization::instance) BallCustomization::instance->OpenWindow();
}

void StartGame::ButtonSetting() {
  // Activating the panel also runs SettingStart::OnEnable, which draws the current sound state.
  if (panelSetting) panelSetting->SetActive(true);
}
