/*
 * Runs the ball window, where sizes and colours are bought with diamonds and put in use. Its menu,
 * size and colour pages are shown and hidden by scaling between 1 and 0, and offer cards for
 * single sizes lie above them. Ownership and selection live in ObscuredPrefs, and UpdateUses
 * repaints buttons, markers and ticks from there after a change. Purchases go through
 * Wallet::Spend, and the balance label follows the wallet's change event.
 */
#include "shop/BallCustomization.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "common/BallColors.h"
#include "common/DataString.h"
#include "common/Palette.h"
#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/Wallet.h"
#include "common/WindowNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screen/Helpers.h"
#include "services/AdManager.h"
#include "services/RewardRule.h"
#include "shop/Shop.h"
#include "shop/VideoOffer.h"
#include "windows/NoInternet.h"

using engine::ObscuredPrefs;

namespace {
engine::Value PathOf(engine::GameObject* g) { return g ? engine::Value(g->Path()) : engine::Value(); }

using B = BallCustomization;
[[maybe_unused]] const bool kReflected =
    engine::Reflect<B>("BallCustomization")
        .Instance(&B::instance)
        // The trial's flags live with the rule that pays it.
        .Field("isWatching", &RewardRule::isWatching)
        .Field("whichAdChosen", &RewardRule::whichAdChosen)
        .Getter("window", [](B* b) { return PathOf(b->window); })
        .Getter("titleText",
                [](B* b) { return b->titleText ? engine::Value(b->titleText->text) : engine::Value(); })
        .Getter("diamondsLeft",
                [](B* b) { return b->diamondsLeft ? engine::Value(b->diamondsLeft->text) : engine::Value(); })
        .Op("OpenWindow", &B::OpenWindow)
        .Op("CloseWindow", &B::CloseWindow)
        .Op("ClickSizes", &B::ClickSizes)
        .Op("ClickColors", &B::ClickColors)
        .Op("openXS", &B::openXS)
        .Op("openS", &B::openS)
        .Op("openL", &B::openL)
        .Op("openXL", &B::openXL)
        .Op("closeXS", &B::closeXS)
        .Op("closeS", &B::closeS)
        .Op("closeL", &B::closeL)
        .Op("closeXL", &B::closeXL)
        .Op("purchaseXS", &B::purchaseXS)
        .Op("purchaseS", &B::purchaseS)
        .Op("purchaseL", &B::purchaseL)
        .Op("purchaseXL", &B::purchaseXL)
        .Op("selectXS", &B::selectXS)
        .Op("selectS", &B::selectS)
        .Op("selectM", &B::selectM)
        .Op("selectL", &B::selectL)
        .Op("selectXL", &B::selectXL)
        .Op("WatchAdsForDiamondsXS", &B::WatchAdsForDiamondsXS)
        .Op("WatchAdsForDiamondsS", &B::WatchAdsForDiamondsS)
        .Op("WatchAdsForDiamondsL", &B::WatchAdsForDiamondsL)
        .Op("WatchAdsForDiamondsXL", &B::WatchAdsForDiamondsXL)
        .Op("UpdateUses", &B::UpdateUses)
        .Op("ShowBalance", &B::ShowBalance)
        .Reset([] { B::instance = nullptr; });

const char* SizeName(int size) { return BallSizes::kAll[static_cast<size_t>(size)].name; }

// Pages and cards shrink to 0 instead of being deactivated. The earlier tween on the transform is
// killed first, or two quick taps would leave two tweens pulling the scale in different
// directions.
void Scale(engine::GameObject* g, float to) {
  if (!g) return;
  engine::Tweens::Kill(g->transform());
  engine::Tweens::Scale(g->transform(), {to, to, to}, PopupWindows::kTime);
}

}  // namespace

int BallCustomization::ColorPrice() {
  // The sum is done in 64 bits so that the + 1 cannot overflow: a stored 2147483647 gives
  // 2147483648, which is cut back to INT_MAX. A negative count is read as 0 and gives a price of
  // 1.
  const int64_t bought = std::max<int64_t>(0, ObscuredPrefs::GetInt(DataString::colorsBought));
  return static_cast<int>(std::min<int64_t>(bought + 1, INT_MAX));
}

bool BallCustomization::Owned(int size) {
  return ObscuredPrefs::GetInt(DataString::BoughtKey(SizeName(size))) == 1;
}

engine::GameObject* BallCustomization::Tick(int size) const {
  // The array order must match BallSizes::kAll, and the index is not checked, so callers must pass
  // 0 to 4.
  engine::GameObject* const ticks[] = {tickXS, tickS, tickM, tickL, tickXL};
  return ticks[size];
}
engine::GameObject* BallCustomization::Marker(int size) const {
  // The null at index 2 keeps the later entries aligned with their size numbers; users of the
  // result test for it.
  engine::GameObject* const markers[] = {buyXS, buyS, nullptr, buyL, buyXL};
  return markers[size];
}
engine::GameObject* BallCustomization::Offer(int size) const {
  engine::GameObject* const offers[] = {windowXS, windowS, nullptr, windowL, windowXL};
  return offers[size];
}

void BallCustomization::Awake() {
  instance = this;
  PopupWindows::Register(window_names::kBallCustomization, window);
}

void BallCustomization::OnEnable() {
  Listen(balance_, Wallet::changed, [this](int) { ShowBalance(); });
  // A size trial offline: its window ends with the no-internet window.
  Listen(closed_, PopupWindows::closed, [this](const std::string& name) {
    if (name == window_names::kNoInternet) CloseWindow();
    // However the window went, no offer card or its dim waits for the next opening.
    if (name == window_names::kBallCustomization) CloseOffers();
  });
}

void BallCustomization::Start() {
  // The stored mark lets this block run once; without it each start would put the selected size
  // back to the default.
  if (engine::PlayerPrefs::GetInt(DataString::ballWindowSetUp) != 1) {
    engine::PlayerPrefs::SetInt(DataString::ballWindowSetUp, 1);
    ObscuredPrefs::SetInt(DataString::BoughtKey(BallSizes::kDefault), 1);
    ObscuredPrefs::SetString(DataString::selectedSize, BallSizes::kDefault);
    ObscuredPrefs::SetInt(DataString::ColorKey(BallColors::kWhite), 1);
    // A colour already in use is kept, and white fills in only when none is stored.
    if (!ObscuredPrefs::HasKey(DataString::usingColor))
      ObscuredPrefs::SetColor(DataString::usingColor, BallColors::kWhite);
    ObscuredPrefs::Save();
  }
  const std::string size = ObscuredPrefs::GetString(DataString::selectedSize);
  if (BallSizes::IndexOf(size) < 0)
    engine::Log::Write("Unknown ball size \"" + size + "\" in the ball window: no size ticked");
  UpdateUses();
}

void BallCustomization::OnDestroy() {
  if (instance == this) instance = nullptr;
  PopupWindows::Unregister(window);
}

void BallCustomization::SetTitle(const char* title) {
  if (titleText) titleText->text = title;
}

void BallCustomization::OpenWindow() {
  PopupWindows::Open(window);
  // Over the dim, like the shop and every other window of the menu.
  if (Helpers::instance)
    Helpers::instance->DimUnder(window);
  else
    PopupWindows::BringToFront(window);
  UpdateUses();
  // The ball window opens even offline; the notice is opened after it.
  if (!Services::Ads().isInternetAvailable() && NoInternet::instance) NoInternet::instance->OpenWindow();
}

void BallCustomization::ClickSizes() {
  // Shrinking the menu page also records that a sub-page is open, since CloseWindow reads its
  // scale to choose between going back and closing.
  Scale(menuWindow, 0);
  Scale(sizesWindows, 1);
  SetTitle("Size");
  UpdateUses();
}

void BallCustomization::ClickColors() {
  Scale(menuWindow, 0);
  Scale(colorsWindow, 1);
  SetTitle("Color");
  UpdateUses();
}

void BallCustomization::CloseWindow() {
  // An offer card lies over its page: it closes with the page, never left for the next opening.
  CloseOffers();
  // Any menu scale other than exactly 1 means a sub-page is up or a tween is still running, and
  // closing then only steps back to the menu page. From the size page it therefore takes one call
  // to return to the menu and another, after the tween has ended, to close the window and ask for
  // the interstitial.
  if (menuWindow && menuWindow->transform()->localScale().x != 1.f) {
    Scale(menuWindow, 1);
    Scale(colorsWindow, 0);
    Scale(sizesWindows, 0);
    SetTitle("Balls");
    return;
  }
  PopupWindows::Close(window);
  Services::Ads().ShowInterstitial();
}

void BallCustomization::OpenOffer(int size) {
  engine::GameObject* offer = Offer(size);
  if (!offer) return;
  // At most one card is up: opening size 1 while size 0 is open closes size 0 first. That also
  // switches the dim off, and the lines below bring it back for the new card.
  if (openOffer_ >= 0 && openOffer_ != size) CloseOffer(openOffer_);
  openOffer_ = size;
  if (offerDim) {
    engine::GameObject* dim = offerDim->gameObject();
    // A fade left from an earlier card would keep writing the alpha, so it is killed before the
    // dim is reset to clear and faded in again.
    engine::Tweens::Kill(static_cast<engine::Fadable*>(offerDim));
    offerDim->color.a = 0;
    dim->SetActive(true);
    dim->transform()->SetAsLastSibling();
    engine::Tweens::Fade(offerDim, palette::kDimAlpha, PopupWindows::kTime, dim).SetUpdate(true);
  }
  // The dim was made the last sibling just before, so moving the card last now puts it above the
  // dim. In the reverse order the dim would cover the card.
  offer->transform()->SetAsLastSibling();
  Scale(offer, 1);
  PopupWindows::BringToFront(window);
}

void BallCustomization::CloseOffer(int size) {
  // The card shrinks whichever size is passed, but the dim goes only with the card recorded in
  // openOffer_. Closing some other size leaves the dim under the open card.
  Scale(Offer(size), 0);
  if (size != openOffer_) return;
  openOffer_ = -1;
  if (offerDim) {
    engine::Tweens::Kill(static_cast<engine::Fadable*>(offerDim));
    offerDim->gameObject()->SetActive(false);
  }
}

void BallCustomization::CloseOffers() {
  // Size 2 passes through harmlessly: it has no card, and Scale ignores null.
  for (int size = 0; size < BallSizes::kCount; ++size) CloseOffer(size);
}

void BallCustomization::Purchase(int size) {
  // A second tap on a size just bought pays nothing: it is owned now.
  if (Owned(size)) return;
  const int price = kPrices[static_cast<size_t>(size)];
  // Ownership and selection are written only in the callback handed to Spend, which ties the goods
  // to the payment. When Spend returns false the card stays open and nothing is repainted.
  const bool paid = Wallet::Spend(price, [&] {
    ObscuredPrefs::SetInt(DataString::BoughtKey(SizeName(size)), 1);
    ObscuredPrefs::SetString(DataString::selectedSize, SizeName(size));
  });
  if (!paid) return;
  UpdateUses();
  CloseOffer(size);
}

void BallCustomization::Select(int size) {
  // The select calls are registered by name and can arrive for any size, so ownership is tested
  // here and not left to the buttons.
  if (!Owned(size)) return;
  ObscuredPrefs::SetString(DataString::selectedSize, SizeName(size));
  ObscuredPrefs::Save();
  UpdateUses();
}

// Only the size's name is handed over; neither ownership nor selection is written here.
void BallCustomization::Trial(int size) { VideoOffer::ForSizeTrial(SizeName(size)); }

void BallCustomization::ShowBalance() {
  if (diamondsLeft) diamondsLeft->text = Shop::BalanceText();
}

void BallCustomization::UpdateUses() {
  // The price depends on how many colours were bought, not on which one, so one purchase raises it
  // on all unowned buttons: after three colours each of them shows 4.
  const std::string price = std::to_string(ColorPrice());
  const engine::Color32 using_ = ObscuredPrefs::GetColor(DataString::usingColor);
  for (engine::GameObject* button : engine::GameObject::FindGameObjectsWithTag(kTag)) {
    auto* img = button->GetComponent<engine::ui::Image>();
    if (!img) continue;
    // A button is identified by the colour of its own image, from which the storage key is built.
    // Repainting a button in the scene therefore changes which colour it sells.
    const engine::Color32 c = img->color.ToColor32();
    const bool owned = ObscuredPrefs::GetInt(DataString::ColorKey(c)) == 1;
    for (engine::Transform* child : button->transform()->children()) {
      engine::GameObject* g = child->gameObject();
      // Ticks are hidden by an alpha of 0 and stay active. This branch clears the tick of a colour
      // not in use, owned or not, while a tick is painted only after the ownership test below.
      if (g->name() == "Tick" && !(c == using_)) {
        if (auto* tick = g->GetComponent<engine::ui::Image>()) tick->color = engine::Color(0, 1, 0, 0);
      } else if (g->name() == "Price") {
        if (auto* t = g->GetComponent<engine::ui::Text>()) t->text = price;
      }
      // Past this point the colour is owned, so its price and diamond icon are switched off;
      // nothing here switches them on again.
      if (!owned) continue;
      if (g->name() == "Price" || g->name() == "Diamond") g->SetActive(false);
      if (g->name() == "Tick" && c == using_)
        if (auto* tick = g->GetComponent<engine::ui::Image>()) tick->color = engine::Color(0, 1, 0, 1);
    }
  }
  ShowBalance();
  const std::string selected = ObscuredPrefs::GetString(DataString::selectedSize);
  // A buy marker needs a size that is neither owned nor selected, so a selected size hides its
  // marker even while unowned.
  for (int i = 0; i < BallSizes::kCount; ++i)
    if (engine::GameObject* m = Marker(i)) m->SetActive(!Owned(i) && selected != SizeName(i));
  // An unknown stored name gives a negative index, and the ticks are then left as they are.
  if (const int chosen = BallSizes::IndexOf(selected); chosen >= 0)
    for (int i = 0; i < BallSizes::kCount; ++i)
      if (engine::GameObject* t = Tick(i)) t->SetActive(i == chosen);
}
