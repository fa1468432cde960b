/*
 * Puts up a window when the wallet reports too few diamonds, and hands the screen back when it
 * goes. CloseWindow and OpenShopF both close it and restore what lies below; the second then asks
 * for the shop by event. The dim panel is shared with other windows, so the order of the raising
 * calls decides what is covered.
 */
#include "windows/NoDiamonds.h"

#include "common/PopupWindows.h"
#include "common/Wallet.h"
#include "common/WindowNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "screen/Helpers.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<NoDiamonds>("NoDiamonds")
        .Instance(&NoDiamonds::instance)
        .Getter("window",
                [](NoDiamonds* w) { return w->window ? engine::Value(w->window->Path()) : engine::Value(); })
        .Op("OpenWindow", &NoDiamonds::OpenWindow)
        .Op("CloseWindow", &NoDiamonds::CloseWindow)
        .Op("OpenShopF", &NoDiamonds::OpenShopF)
        .Reset([] { NoDiamonds::instance = nullptr; });

}  // namespace

void NoDiamonds::Awake() {
  instance = this;
  PopupWindows::Register(window_names::kNoDiamonds, window);
}

void NoDiamonds::OnEnable() {
  Listen(short_, Wallet::shortOfDiamonds, [this](int) { OpenWindow(); });
}

void NoDiamonds::OnDestroy() {
  if (instance == this) instance = nullptr;
  PopupWindows::Unregister(window);
}

void NoDiamonds::OpenWindow() {
  using namespace window_names;
  PopupWindows::Open(window);
  Helpers* dim = Helpers::instance;
  if (dim && !dim->PanelActive()) dim->FadeInBehindWindow();
  PopupWindows::BringToFront(window);
  // Raising the dim panel puts it over this window too, so the window is raised a second time.
  // From back to front the result is lower window, dim panel, this window.
  if (PopupWindows::IsOpen(kUnlockLevel) || PopupWindows::IsOpen(kBallCustomization) ||
      PopupWindows::IsOpen(kPowerups)) {
    // The dim panel goes between the window below and this one.
    if (dim) dim->BringPanelToFront();
    PopupWindows::BringToFront(window);
  }
}

void NoDiamonds::ReturnToWindowBelow() {
  using namespace window_names;
  // The power-ups window is raised second, so it ends in front if both are up.
  if (!PopupWindows::IsClosed(kUnlockLevel) || !PopupWindows::IsClosed(kPowerups)) {
    PopupWindows::BringToFront(kUnlockLevel);
    PopupWindows::BringToFront(kPowerups);
  } else if (Helpers::instance) {
    Helpers::instance->DimAfter(window);  // fades out unless a window below keeps its dim
  }
}

void NoDiamonds::CloseWindow() {
  PopupWindows::Close(window);
  ReturnToWindowBelow();
}

void NoDiamonds::OpenShopF() {
  PopupWindows::Close(window);
  ReturnToWindowBelow();
  // Asked last: the shop raises itself on opening, and asking earlier would let the lower window
  // be raised over it.
  shopAsked.Invoke();
}
