/*
 * Sells the next locked level for diamonds. OpenWindow offers the level after
 * SelectLevel::levelUnlock, TapButton checks the connection and pays, and DoIt then refreshes the
 * shared copy of the unlocked level and sends the map's content out of view and back. The flag
 * bought_ ties these together: it is cleared on opening and set by a successful payment.
 */
#include "map/UnlockLevel.h"

#include <string>

#include "common/DataString.h"
#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/Wallet.h"
#include "common/WindowNames.h"
#include "map/Content.h"
#include "map/SelectLevel.h"
#include "platform/core/Reflection.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screen/Helpers.h"
#include "services/AdManager.h"
#include "shop/Shop.h"
#include "windows/NoInternet.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<UnlockLevel>("UnlockLevel")
        .Instance(&UnlockLevel::instance)
        .Getter("window",
                [](UnlockLevel* u) { return u->window ? engine::Value(u->window->Path()) : engine::Value(); })
        .Op("OpenWindow", &UnlockLevel::OpenWindow)
        .Op("CloseWindow", &UnlockLevel::CloseWindow)
        .Op("OpenShopF", &UnlockLevel::OpenShopF)
        .Op("TapButton", &UnlockLevel::TapButton)
        .Reset([] { UnlockLevel::instance = nullptr; });

// Searches upwards from the content's parent. Null content, or content without a parent, gives
// null, and DoIt then makes the trip without holding a scroller still.
engine::ui::ScrollRect* ScrollerOf(engine::RectTransform* content) {
  engine::GameObject* view = content ? content->gameObject()->parentObject() : nullptr;
  return view ? view->GetComponentInParent<engine::ui::ScrollRect>() : nullptr;
}
}  // namespace

void UnlockLevel::Awake() {
  instance = this;
  PopupWindows::Register(window_names::kUnlockLevel, window);
}

void UnlockLevel::OnDestroy() {
  // A newer copy may already have taken the pointer, so it is cleared only if it still names this
  // one.
  if (instance == this) instance = nullptr;
  PopupWindows::Unregister(window);
}

void UnlockLevel::OpenWindow() {
  if (!window) return;
  bought_ = false;
  if (txtLevel) txtLevel->text = "Level " + std::to_string(SelectLevel::levelUnlock + 1);
  PopupWindows::Open(window);
  PopupWindows::BringToFront(window);
  if (Helpers::instance) Helpers::instance->FadeIn();
}

void UnlockLevel::CloseWindow() {
  PopupWindows::Close(window);
  if (Helpers::instance) Helpers::instance->FadeOut();
}

void UnlockLevel::OpenShopF() {
  // The dim panel stays: the shop opens over it.
  PopupWindows::Close(window);
  if (Shop::instance) Shop::instance->OpenShop();
}

void UnlockLevel::TapButton() {
  if (bought_) return;
  if (!Services::Ads().isInternetAvailable()) {
    if (NoInternet::instance) NoInternet::instance->OpenWindow();
    return;
  }
  // The stored level is raised inside the callback handed to Spend, and the result decides what
  // follows. A refusal leaves bought_ false, so the same window can be tried again.
  bought_ = Wallet::Spend(kPrice, [] {
    engine::PlayerPrefs::SetInt(DataString::levelUnlock,
                                engine::PlayerPrefs::GetInt(DataString::levelUnlock) + 1);
  });
  if (!bought_) return;
  StartCoroutine(DoIt());
}

engine::Coroutine UnlockLevel::DoIt() {
  // Must come before the trip, because SelectLevel::SetData compares against this copy. If it goes
  // from 7 to 8, button 8 is drawn open and button 9 takes the next-level lock tint.
  SelectLevel::levelUnlock = engine::PlayerPrefs::GetInt(DataString::levelUnlock);

  engine::RectTransform* content = Content::instance ? Content::instance->content : nullptr;
  if (!content) {
    CloseWindow();
    co_return;
  }
  // The finger and the glide keep off the content while it makes its trip.
  engine::ui::ScrollRect* scroller = ScrollerOf(content);
  if (scroller) {
    scroller->StopMovement();
    scroller->SetEnabled(false);
  }
  engine::Transform* t = content->transform();
  engine::Tweens::LocalMove(t, t->localPosition() - engine::Vector3{0, kShift, 0}, kShiftTime);
  // The pause (0.15 s) outlasts the move (0.1 s), so the way back is measured from the resting
  // place: y 200 goes to -9800 and returns to 200. Measured in mid-move, it would end too high.
  co_await engine::WaitForSeconds(kShiftPause);
  engine::GameObject* owner = scroller ? scroller->gameObject() : nullptr;
  const uint64_t ownerId = owner ? owner->instanceId() : 0;
  engine::Tweens::LocalMove(t, t->localPosition() + engine::Vector3{0, kShift, 0}, kShiftTime)
      .OnComplete([scroller, owner, ownerId] {
        if (engine::GameObject::IsAlive(owner, ownerId)) scroller->SetEnabled(true);
      });
  CloseWindow();
}
