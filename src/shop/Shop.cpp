/*
 * Runs the shop window: it shows the wallet's balance, stacks the buttons in the scrolling content
 * and opens or closes the window. Awake registers the window by name, and OnEnable subscribes to
 * three events: a balance change rewrites the label, a request from the no-diamonds window opens
 * the shop, and the closing of the no-internet window closes it. OpenShop refreshes label and
 * layout first, so both are current when the window appears.
 */
#include "shop/Shop.h"

#include <string>

#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/Wallet.h"
#include "common/WindowNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screen/Helpers.h"
#include "services/AdManager.h"
#include "services/GetTime.h"
#include "services/RewardRule.h"
#include "shop/VideoOffer.h"
#include "windows/NoDiamonds.h"

namespace {
engine::Value PathOf(engine::GameObject* g) { return g ? engine::Value(g->Path()) : engine::Value(); }

[[maybe_unused]] const bool kReflected =
    engine::Reflect<Shop>("Shop")
        .Instance(&Shop::instance)
        .Getter("shop", [](Shop* s) { return PathOf(s->shop); })
        .Getter(
            "diamondsLeft",
            [](Shop* s) { return s->diamondsLeft ? engine::Value(s->diamondsLeft->text) : engine::Value(); })
        .Getter("diamondsWatchButton", [](Shop* s) { return PathOf(s->diamondsWatchButton); })
        .Getter("diamondsRewardButton", [](Shop* s) { return PathOf(s->diamondsRewardButton); })
        .Op("UpdateUses", &Shop::UpdateUses)
        .Op("UpdatePlacement", &Shop::UpdatePlacement)
        .Op("OpenShop", &Shop::OpenShop)
        .Op("CloseShop", &Shop::CloseShop)
        .Op("WatchAdsForDiamonds", &Shop::WatchAdsForDiamonds)
        .Reset([] { Shop::instance = nullptr; });

}  // namespace

std::string Shop::BalanceText() { return "You have " + std::to_string(Wallet::Balance()); }

void Shop::Awake() {
  instance = this;
  PopupWindows::Register(window_names::kShop, shop);
}

void Shop::OnEnable() {
  Listen(balance_, Wallet::changed, [this](int) { UpdateUses(); });
  Listen(shopAsked_, NoDiamonds::shopAsked, [this] { OpenShop(); });
  // The action that needed the network came from the shop: it ends with the no-internet window.
  Listen(closed_, PopupWindows::closed, [this](const std::string& name) {
    if (name == window_names::kNoInternet) CloseShop();
  });
}

void Shop::Start() {
  UpdateUses();
  UpdatePlacement();
}

void Shop::OnDestroy() {
  // Only the current holder clears the pointer, so an old shop destroyed after a new one's Awake
  // does not wipe the new one.
  if (instance == this) instance = nullptr;
  PopupWindows::Unregister(shop);
}

void Shop::UpdateUses() {
  if (diamondsLeft) diamondsLeft->text = BalanceText();
}

void Shop::UpdatePlacement() {
  // The daily reward depends on the time service, so its button is hidden while that reports an
  // error. This comes before the layout, which skips inactive children and so leaves no hole for
  // them.
  if (diamondsRewardButton) diamondsRewardButton->SetActive(!Services::Time().isError);
  if (!content) return;
  // One column from the top, in the content's order.
  float y = -kButtonGap;
  // y is the top edge of the next button. With heights 100 and 200 and the gap of 40, the offsets
  // are -90 and -280, and y ends at -420.
  for (engine::Transform* child : content->transform()->children()) {
    engine::GameObject* g = child->gameObject();
    auto* rt = engine::RectTransform::Of(g);
    if (!g->activeSelf() || !rt) continue;
    const float h = rt->sizeDelta.y;
    rt->Place({0.5f, 1}, {0.5f, 1}, {0, y - h / 2}, rt->sizeDelta);
    y -= h + kButtonGap;
  }
  // y already includes the gap under the last button, so its negation is the full height: 420 in
  // that example, 40 with no active child.
  content->sizeDelta = {content->sizeDelta.x, -y};
}

void Shop::OpenShop() {
  UpdateUses();
  UpdatePlacement();
  PopupWindows::Open(shop);
  // Over the dim, like every window: over the ball window it opens from, too.
  if (Helpers::instance)
    Helpers::instance->DimUnder(shop);
  else
    PopupWindows::BringToFront(shop);
  Services::Ads().HideBanner();
}

void Shop::CloseShop() {
  PopupWindows::Close(shop);
  Services::Ads().ShowInterstitial();
}

void Shop::WatchAdsForDiamonds() {
  RewardRule::AskForDiamonds();
  VideoOffer::ForDiamonds();
}
