/*
 * Runs the continue offer from its opening to one of three ends: a continue, a decline or an
 * expired countdown. OnEnable resets the panel and picks the layout and price from the number of
 * continues already used; Update runs the clock. The buttons start a video or a payment, or give
 * up. Decline and expiry share CloseToLostPanel, while a continue is noticed through the change in
 * checkWatchedVideos. That shared counter and closing_ together make answered() true, which stops
 * the clock and the buttons.
 */
#include "pieces/ControlContinue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/DataString.h"
#include "common/Palette.h"
#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/Wallet.h"
#include "common/WindowNames.h"
#include "level/GameControll.h"
#include "pieces/CheckGameEndFail.h"
#include "pieces/ControlEndgame.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"
#include "services/RewardRule.h"
#include "windows/NoInternet.h"

using engine::ObscuredPrefs;

namespace {
constexpr float kWindowTime = 0.5f;
// Indexed by continues already used: the first costs 5, the fourth 60. If kContinues grows without
// new entries here, the extra prices are zero, and ButtonContinue2 treats zero as nothing to sell.
constexpr int kPrices[CheckGameEndFail::kContinues] = {5, 15, 30, 60};
const engine::Vector3 kBuyWithVideo{0, -280, 0};
const engine::Vector3 kBuyAlone{0, -110, 0};

engine::Value NameOf(engine::GameObject* g) {
  return engine::GameObject::IsAlive(g) ? engine::Value(g->name()) : engine::Value();
}

[[maybe_unused]] const bool kReflected =
    engine::Reflect<ControlContinue>("ControlContinue")
        .Instance(&ControlContinue::instance)
        .Field("IsInternetPanelActive", &ControlContinue::IsInternetPanelActive)
        .Field("timeBuyRubyStart", &ControlContinue::timeBuyRubyStart)
        .Field("timeBuyRuby", &ControlContinue::timeBuyRuby)
        .Getter("imgTimeRun",
                [](ControlContinue* c) { return c->imgTimeRun ? c->imgTimeRun->fillAmount : 0.f; })
        .Getter("or", [](ControlContinue* c) { return NameOf(c->or_); })
        .Getter("watchButton", [](ControlContinue* c) { return NameOf(c->watchButton); })
        .Getter("buyButton", [](ControlContinue* c) { return NameOf(c->buyButton); })
        .Getter("panelEndgame", [](ControlContinue* c) { return NameOf(c->panelEndgame); })
        .Getter("costText",
                [](ControlContinue* c) { return c->costText ? c->costText->text : std::string(); })
        .Op("ButtonContinue", &ControlContinue::ButtonContinue)
        .Op("ButtonContinue2", &ControlContinue::ButtonContinue2)
        .Op("ButtonClose", &ControlContinue::ButtonClose)
        .Op("DisablePanel", &ControlContinue::DisablePanel)
        .Reset([] { ControlContinue::instance = nullptr; });

// The countdown waits while the window is open; closing it starts the countdown again. A scene
// without the window leaves the countdown running, so the offer still ends.
bool OpenNoInternetWindow() {
  if (!NoInternet::instance) return false;
  NoInternet::instance->OpenWindow();
  return true;
}

}  // namespace

int ControlContinue::PriceFor(int continuesUsed) {
  // Once all four continues are used the count is 4, one past the table's last index, so it has to
  // be caught before the lookup.
  if (continuesUsed < 0 || continuesUsed >= CheckGameEndFail::kContinues) return 0;
  return kPrices[continuesUsed];
}

void ControlContinue::Awake() { instance = this; }

void ControlContinue::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ControlContinue::OnEnable() {
  // A closing animation still under way from the last offer must not switch this one off.
  engine::Tweens::Kill(transform());
  closing_ = false;
  // Snapshot for answered(): if the panel opens with 1 continue used and the counter then moves to
  // 2, the offer counts as taken.
  usedWhenOpened_ = CheckGameEndFail::checkWatchedVideos;
  IsInternetPanelActive = false;
  Services::Ads().isDoublingReward = false;
  // The balance can change while the offer is up, so the shown amount follows the event as well as
  // being filled in once below.
  Listen(balance_, Wallet::changed, [this](int) { RefreshDiamonds(); });
  // The countdown waits while a window this panel opened is up; its closing starts it again.
  Listen(windowClosed_, PopupWindows::closed, [this](const std::string&) { IsInternetPanelActive = false; });

  if (GameControll* g = GameControll::instane; g && g->fadingPanel2) {
    g->fadingPanel2->SetActive(true);
    if (auto* dim = g->fadingPanel2->GetComponent<engine::ui::Image>()) {
      engine::Tweens::Kill(static_cast<engine::Fadable*>(dim));
      engine::Tweens::Fade(dim, palette::kDimAlpha, kWindowTime, g->fadingPanel2).SetUpdate(true);
    }
  }
  // CloseToLostPanel shrinks the panel to zero scale, so each opening has to grow it back.
  engine::Tweens::Scale(transform(), {1, 1, 1}, kWindowTime).SetEase(engine::Ease::OutBack);

  timeBuyRuby = timeBuyRubyStart;
  if (buyButton) buyButton->SetActive(true);
  const int used = CheckGameEndFail::checkWatchedVideos;
  // Only a level's first continue can be earned by video. From the second on, the watch button and
  // the label go, and the buy button moves from y -280 up to -110.
  const bool video = used == 0;
  if (watchButton) watchButton->SetActive(video);
  if (or_) or_->SetActive(video);
  if (buyButton) buyButton->transform()->SetLocalPosition(video ? kBuyWithVideo : kBuyAlone);
  if (costText) costText->text = "Pay " + std::to_string(PriceFor(used));
  if (imgTimeRun) imgTimeRun->fillAmount = 1;
  if (txtTime) txtTime->text = std::to_string(static_cast<int>(std::ceil(timeBuyRuby)));
  RefreshDiamonds();

  engine::Analytics::CustomEvent("game_out_of_move");
  engine::Analytics::CustomEvent("game_out_of_move_level",
                                 {{"level_number", engine::Value(GameControll::levelPlaying)}});
}

bool ControlContinue::answered() const {
  // closing_ covers decline and expiry; the counter comparison covers a continue granted by either
  // route, without those routes having to call back into this panel.
  return closing_ || CheckGameEndFail::checkWatchedVideos != usedWhenOpened_;
}

void ControlContinue::Update() {
  if (answered()) return;
  if (!IsInternetPanelActive) {
    timeBuyRuby -= engine::Time::deltaTime;
    // A start time of zero would divide by zero, so the ring is then left as it is.
    if (imgTimeRun && timeBuyRubyStart > 0)
      imgTimeRun->fillAmount = std::clamp(timeBuyRuby / timeBuyRubyStart, 0.f, 1.f);
    // Rounded up, so 9.2 seconds left shows 10 and the text reaches 0 only when the time is gone;
    // the max keeps the last frame's overshoot from showing a negative number.
    if (txtTime) txtTime->text = std::to_string(std::max(0, static_cast<int>(std::ceil(timeBuyRuby))));
  }
  // Runs once per opening: CloseToLostPanel sets closing_, and the next Update returns at
  // answered().
  if (timeBuyRuby <= 0) {
    Services::Ads().ShowInterstitial();
    CloseToLostPanel();
  }
}

void ControlContinue::CloseToLostPanel() {
  // Set first, so taps during the half-second shrink are ignored. win must also be false before
  // the end panel is activated, since its OnEnable reads it.
  closing_ = true;
  ControlEndgame::win = false;
  if (panelEndgame) panelEndgame->SetActive(true);
  engine::Tweens::Scale(transform(), {0, 0, 0}, kWindowTime)
      .SetUpdate(true)
      .SetEase(engine::Ease::InBack)
      .OnComplete([this] { DisablePanel(); });
}

void ControlContinue::ButtonContinue() {
  if (answered()) return;
  if (!Services::Ads().isInternetAvailable()) {
    // The clock is held only if a window really opened. Without one, no closing event would come
    // to clear the flag, and the countdown would stand still.
    if (OpenNoInternetWindow()) IsInternetPanelActive = true;
    return;
  }
  engine::Analytics::CustomEvent("watch_video");
  RewardRule::AskForContinue();
  RewardRule::ShowVideo();
}

void ControlContinue::ButtonContinue2() {
  if (answered()) return;
  Services::Sound().PlaySoundButton();
  if (!Services::Ads().isInternetAvailable()) {
    if (OpenNoInternetWindow()) IsInternetPanelActive = true;
    return;
  }
  const int price = PriceFor(CheckGameEndFail::checkWatchedVideos);
  // Zero means no continue is left to sell, so nothing is charged and the level does not resume.
  if (price <= 0) {
    Services::Ads().ShowBanner();
    return;
  }
  // The continue saves the level pushed back: that snapshot lands in the payment's commit.
  const bool paid = Wallet::Spend(price, [] {
    if (GameControll::instane) GameControll::instane->FinishAds();
  });
  // A failed payment holds the clock only when the no-diamonds window can be found; the closed
  // event subscribed in OnEnable releases it.
  if (!paid && PopupWindows::Find(window_names::kNoDiamonds)) IsInternetPanelActive = true;
  Services::Ads().ShowBanner();
}

void ControlContinue::ButtonClose() {
  if (answered()) return;
  GameControll* g = GameControll::instane;
  if (g && g->placementIntersAds == GameControll::PlacementIntersAds::BEFORE)
    Services::Ads().ShowInterstitial();
  Services::Sound().PlaySoundButton();
  CloseToLostPanel();
}

// Runs when the closing shrink completes and is also open to outside callers; it switches the
// panel off without touching closing_, which the next OnEnable resets.
void ControlContinue::DisablePanel() { gameObject()->SetActive(false); }

void ControlContinue::RefreshDiamonds() {
  if (txtDiamonds) txtDiamonds->text = std::to_string(Wallet::Balance());
}
