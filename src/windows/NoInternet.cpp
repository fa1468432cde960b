/*
 * Shows the no-internet window over whatever needed the network and restores the stacking when it
 * closes. VideoOffer opens it when offline. The shop listens for its closing by name and then
 * closes itself, so nothing here refers to the shop.
 */
#include "windows/NoInternet.h"

#include "common/PopupWindows.h"
#include "common/WindowNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "screen/Helpers.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<NoInternet>("NoInternet")
        .Instance(&NoInternet::instance)
        .Getter("window",
                [](NoInternet* w) { return w->window ? engine::Value(w->window->Path()) : engine::Value(); })
        .Op("OpenWindow", &NoInternet::OpenWindow)
        .Op("CloseWindow", &NoInternet::CloseWindow)
        .Reset([] { NoInternet::instance = nullptr; });
}  // namespace

void NoInternet::Awake() {
  instance = this;
  PopupWindows::Register(window_names::kNoInternet, window);
}

void NoInternet::OnDestroy() {
  if (instance == this) instance = nullptr;
  PopupWindows::Unregister(window);
}

void NoInternet::OpenWindow() {
  PopupWindows::Open(window);
  if (Helpers* dim = Helpers::instance) {
    if (!dim->PanelActive()) dim->FadeInBehindWindow();
    // Raised even if it was already active, so that it covers the window below; this window must
    // therefore be raised after it.
    dim->BringPanelToFront();
  }
  PopupWindows::BringToFront(window);
}

void NoInternet::CloseWindow() {
  using namespace window_names;
  PopupWindows::Close(window);
  // While the unlock or power-ups window is still up the dim panel is left alone; only with both
  // closed does DimAfter settle it.
  if (!PopupWindows::IsClosed(kUnlockLevel) || !PopupWindows::IsClosed(kPowerups)) {
    PopupWindows::BringToFront(kUnlockLevel);
    PopupWindows::BringToFront(kPowerups);
  } else if (Helpers::instance) {
    Helpers::instance->DimAfter(window);  // fades out unless a window below keeps its dim
  }
}
