/*
 * Opens and closes the rating prompt and follows each closing with a delayed interstitial. The
 * panel is registered in Awake, and Close starts Show as a coroutine on this component.
 */
#include "services/ReviewClickWindow.h"

#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/WindowNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "services/AdManager.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<ReviewClickWindow>("ReviewClickWindow")
        .Instance(&ReviewClickWindow::instance)
        .Getter(
            "panel",
            [](ReviewClickWindow* w) { return w->panel ? engine::Value(w->panel->Path()) : engine::Value(); })
        .Op("Open", &ReviewClickWindow::Open)
        .Op("Close", &ReviewClickWindow::Close)
        .Sequence("Show", &ReviewClickWindow::Show)
        .Reset([] { ReviewClickWindow::instance = nullptr; });
}  // namespace

void ReviewClickWindow::Awake() {
  instance = this;
  PopupWindows::Register(window_names::kReview, panel);
}

void ReviewClickWindow::OnDestroy() {
  if (instance == this) instance = nullptr;
  PopupWindows::Unregister(panel);
}

void ReviewClickWindow::Open() {
  if (!panel) return;
  // The panel is active and in front before PopupWindows opens it.
  panel->SetActive(true);
  PopupWindows::BringToFront(panel);
  PopupWindows::Open(panel);
}

void ReviewClickWindow::Close() {
  if (panel) {
    panel->SetActive(false);
    // Hidden at once, also half way through its opening; the next opening grows it again.
    engine::Tweens::Kill(panel->transform());
    // Set after the kill, since an opening still running would write its own scale over the 0.
    panel->transform()->SetLocalScale(0);
  }
  // Outside the panel check, so the interstitial is asked for even when there is no panel to hide.
  if (gameObject()) StartCoroutine(Show());
}

engine::Coroutine ReviewClickWindow::Show() {
  co_await engine::WaitForSeconds(kInterstitialDelay);
  Services::Ads().ShowInterstitial();
}
