/*
 * Shows and hides a pop-up and opens its link. Awake registers the pop-up under its window name
 * before Start, which opens it if show is set. Open and Close each change both the active state
 * and the scale, and do nothing without a pop-up.
 */
#include "services/Redirect.h"

#include "common/PopupWindows.h"
#include "common/WindowNames.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<Redirect>("Redirect")
        .Field("show", &Redirect::show)
        .Field("gameURL", &Redirect::gameURL)
        .Getter("redirectPopUp",
                [](Redirect* r) {
                  return r->redirectPopUp ? engine::Value(r->redirectPopUp->Path()) : engine::Value();
                })
        .Op("Open", &Redirect::Open)
        .Op("Click", &Redirect::Click)
        .Op("Close", &Redirect::Close)
        .Reset([] { Redirect::instance = nullptr; });
}  // namespace

void Redirect::Awake() {
  instance = this;
  PopupWindows::Register(window_names::kRedirect, redirectPopUp);
}

void Redirect::OnDestroy() {
  // A later copy may hold the slot by now, so only its own entry is cleared.
  if (instance == this) instance = nullptr;
  PopupWindows::Unregister(redirectPopUp);
}

void Redirect::Start() {
  if (show) Open();
}

void Redirect::Open() {
  if (!redirectPopUp) return;
  redirectPopUp->transform()->SetAsLastSibling();
  // Shown at full size while active and at scale 0 while hidden, as every window.
  redirectPopUp->transform()->SetLocalScale(1);
  redirectPopUp->SetActive(true);
}

// The pop-up stays open behind the link; closing it is left to Close.
void Redirect::Click() { engine::Application::OpenURL(gameURL); }

void Redirect::Close() {
  if (!redirectPopUp) return;
  redirectPopUp->SetActive(false);
  // Open sets the scale back to 1, without which the pop-up would be active but invisible.
  redirectPopUp->transform()->SetLocalScale(0);
}
