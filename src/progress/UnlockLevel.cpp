/*
 * Sells the next level for diamonds. OpenWindow shows the offer, TapButton checks that it can be
 * paid, and DoIt takes the price, raises the stored unlock level and moves the level list away and
 * back before the window closes. The window is shown and hidden by scaling it, not by switching it
 * off. bought_ allows one purchase for each opening.
 */
#include "progress/UnlockLevel.h"

#include <string>

#include "pieces/ControlContinue.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progress/Content.h"
#include "progress/ControlSound.h"
#include "progress/DataString.h"
#include "progress/Helpers.h"
#include "progress/SelectLevel.h"
#include "services/Vesk_AdManager2.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<UnlockLevel>("UnlockLevel")
        .Instance(&UnlockLevel::instance)
        .Getter("window", [](UnlockLevel* u) { return u->window ? engine::Value(u->window->Path()) : engine::Value(); })
        .Op("OpenWindow", &UnlockLevel::OpenWindow)
        .Op("CloseWindow", &UnlockLevel::CloseWindow)
        .Op("OpenShopF", &UnlockLevel::OpenShopF)
        .Op("TapButton", &UnlockLevel::TapButton)
        .Reset([] { UnlockLevel::instance = nullptr; });

constexpr const char* kDiamonds = "diamonds";

// Searches upwards from the content's parent, and gives null when there is no content, parent or
// ScrollRect.
engine::ui::ScrollRect* ScrollerOf(engine::RectTransform* content) {
  engine::GameObject* view = content ? content->gameObject()->parentObject() : nullptr;
  return view ? view->GetComponentInParent<engine::ui::ScrollRect>() : nullptr;
}
}  // namespace

void UnlockLevel::Awake() {
  if (!instance) instance = this;
}

void UnlockLevel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UnlockLevel::OpenWindow() {
  if (!window) return;
  // Makes the button work again after an earlier purchase.
  bought_ = false;
  // Names the level on sale, one past the highest unlocked: with 7 unlocked it reads "Level 8".
  if (txtLevel) txtLevel->text = "Level " + std::to_string(SelectLevel::levelUnlock + 1);
  engine::Tweens::Scale(window->transform(), {1, 1, 1}, kWindowTime);
  // Last among its siblings, the window draws over them.
  window->transform()->SetAsLastSibling();
  if (Helpers::instance) Helpers::instance->FadeIn();
}

void UnlockLevel::CloseWindow() {
  if (window) engine::Tweens::Scale(window->transform(), {0, 0, 0}, kWindowTime);
  if (Helpers::instance) Helpers::instance->FadeOut();
  if (ControlContinue::instance) ControlContinue::instance->IsInternetPanelActive = false;
}

// Unlike CloseWindow, this leaves the Helpers fade and ControlContinue's flag as they are.
void UnlockLevel::OpenShopF() {
  if (window) engine::Tweens::Scale(window->transform(), {0, 0, 0}, kWindowTime);
}

// A refused tap leaves bought_ false, so the player can try again. A balance equal to kPrice is
// enough and ends at 0.
void UnlockLevel::TapButton() {
  if (bought_) return;
  if (!Vesk_AdManager2::IsInternetConnection()) {
    engine::Log::Write("UnlockLevel: no network, nothing paid");
    return;
  }
  if (engine::ObscuredPrefs::GetInt(kDiamonds) < kPrice) {
    engine::Log::Write("UnlockLevel: not enough diamonds");
    return;
  }
  // Set before the coroutine starts, so a second tap during the animation cannot pay twice.
  bought_ = true;
  StartCoroutine(DoIt());
}

engine::Coroutine UnlockLevel::DoIt() {
  // Payment and unlock are both saved before any animation, so leaving the scene midway loses
  // neither.
  engine::ObscuredPrefs::SetInt(kDiamonds, engine::ObscuredPrefs::GetInt(kDiamonds) - kPrice);
  engine::ObscuredPrefs::Save();
  engine::PlayerPrefs::SetInt(DataString::levelUnlock, engine::PlayerPrefs::GetInt(DataString::levelUnlock) + 1);
  engine::PlayerPrefs::Save();
  // Refreshes the shared copy, which OpenWindow reads for its next offer.
  SelectLevel::levelUnlock = engine::PlayerPrefs::GetInt(DataString::levelUnlock);

  engine::RectTransform* content = Content::instance ? Content::instance->content : nullptr;
  // With no list to animate the purchase still stands; only the trip is skipped.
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
  co_await engine::WaitForSeconds(kShiftPause);
  // The scroller may be destroyed before the tween ends. Its owner's id is taken now, while it
  // exists, so the callback can check that the object is still alive before touching the scroller.
  engine::GameObject* owner = scroller ? scroller->gameObject() : nullptr;
  const uint64_t ownerId = owner ? owner->instanceId() : 0;
  // The way back is measured from where the content stands after the pause, and scrolling returns
  // only once it ends.
  engine::Tweens::LocalMove(t, t->localPosition() + engine::Vector3{0, kShift, 0}, kShiftTime)
      .OnComplete([scroller, owner, ownerId] {
        if (engine::GameObject::IsAlive(owner, ownerId)) scroller->SetEnabled(true);
      });
  // Runs while the content is still gliding back, not after it.
  CloseWindow();
}
