/*
 * Shows a short text through the engine's toast call. The static Show goes through the awake
 * component when there is one, which also records the text in toastString. Awake and OnDestroy
 * maintain the shared pointer that decides the route.
 */
#include "services/ShowToast.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/services/Toast.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<ShowToast>("ShowToast")
                                             .Instance(&ShowToast::Instance)
                                             .Field("toastString", &ShowToast::toastString)
                                             .Op("showToastOnUiThread", &ShowToast::showToastOnUiThread)
                                             .Reset([] { ShowToast::Instance = nullptr; });
}  // namespace

void ShowToast::Awake() { Instance = this; }

void ShowToast::OnDestroy() {
  // If a newer instance has already taken the pointer, destroying the older one must not clear it.
  if (Instance == this) Instance = nullptr;
}

void ShowToast::showToastOnUiThread(std::string text) {
  toastString = std::move(text);
  // A phone builds the toast on its UI thread; the desktop's is the main loop.
  engine::Log::Write("Running on UI thread");
  engine::Toast::Show(toastString);
}

void ShowToast::Show(const std::string& text) {
  if (Instance)
    Instance->showToastOnUiThread(text);
  else
    engine::Toast::Show(text);
}
