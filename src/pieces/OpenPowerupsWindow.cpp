/*
 * Sells extra balls from a popup window. Awake registers the window, OpenWindow shows it above the
 * dimming panel and allows one sale, and Buy pays through the wallet, updates the running level
 * and closes the window. Offline, Buy opens the no-internet window and spends nothing.
 */
#include "pieces/OpenPowerupsWindow.h"

#include "common/DataString.h"
#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/Wallet.h"
#include "common/WindowNames.h"
#include "level/GameControll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screen/Helpers.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"
#include "windows/NoInternet.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<OpenPowerupsWindow>("OpenPowerupsWindow")
        .Instance(&OpenPowerupsWindow::instance)
        .Getter("window",
                [](OpenPowerupsWindow* w) {
                  return w->window ? engine::Value(w->window->Path()) : engine::Value();
                })
        .Op("OpenWindow", &OpenPowerupsWindow::OpenWindow)
        .Op("CloseWindow", &OpenPowerupsWindow::CloseWindow)
        .Op("Buy", &OpenPowerupsWindow::Buy)
        .Reset([] { OpenPowerupsWindow::instance = nullptr; });

}  // namespace

void OpenPowerupsWindow::Awake() {
  instance = this;
  PopupWindows::Register(window_names::kPowerups, window);
}

void OpenPowerupsWindow::OnDestroy() {
  // A newer instance may already have taken the pointer, and clearing it then would lose that one.
  if (instance == this) instance = nullptr;
  PopupWindows::Unregister(window);
}

void OpenPowerupsWindow::OpenWindow() {
  if (!window) return;
  sold_ = false;
  PopupWindows::Open(window);
  Helpers* dim = Helpers::instance;
  if (dim && !dim->PanelActive()) dim->FadeInBehindWindow();
  // The panel goes to the front first and the window after it, so the window ends up above the
  // dimming.
  if (dim) dim->BringPanelToFront();
  PopupWindows::BringToFront(window);
}

void OpenPowerupsWindow::CloseWindow() {
  if (!window) return;
  PopupWindows::Close(window);
  if (Helpers::instance) Helpers::instance->FadeOut();
}

void OpenPowerupsWindow::Buy() {
  // Only the open window sells, once an opening: a second finger in the same frame, or a tap
  // while it closes, pays nothing.
  if (!PopupWindows::IsOpen(window) || sold_) return;
  Services::Sound().PlaySoundButton();
  if (!Services::Ads().isInternetAvailable()) {
    if (NoInternet::instance) NoInternet::instance->OpenWindow();
    return;
  }
  // The balls are added before the snapshot call, inside the callback, so the credit is tied to
  // the payment.
  const bool paid = Wallet::Spend(GameControll::kPowerupPrice, [] {
    GameControll::totalBall += GameControll::kPowerupBalls;
    GameControll::KeepPowerupInSnapshot();
  });
  // An unpaid attempt leaves the window open and sold_ unset, so the player can try again.
  if (!paid) return;
  sold_ = true;
  // The ball total is static and already credited; only the labels, button and pool need a live
  // level.
  if (GameControll* g = GameControll::instane) {
    g->SetBallLabel(g->txtSllBallStart, GameControll::totalBall);
    g->SetBallLabel(g->txtSllBallEnd, GameControll::totalBall);
    g->hasToResetBallCount = true;
    g->ShowPowerupButton(false);
    g->GrowBallPool();
  }
  CloseWindow();
}
