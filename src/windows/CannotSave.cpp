#include "windows/CannotSave.h"

#include "common/PopupWindows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/store/PrefsDatabase.h"
#include "screen/Helpers.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<CannotSave>("CannotSave")
                                             .Instance(&CannotSave::instance)
                                             .Field("shown", &CannotSave::shown)
                                             .Op("OpenWindow", &CannotSave::OpenWindow)
                                             .Op("CloseWindow", &CannotSave::CloseWindow)
                                             .Reset([] {
                                               CannotSave::instance = nullptr;
                                               CannotSave::shown = false;
                                             });
}  // namespace

void CannotSave::Awake() { instance = this; }

void CannotSave::Start() {
  if (!shown && !engine::PrefsDatabase::CanSave()) OpenWindow();
}

void CannotSave::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CannotSave::OpenWindow() {
  PopupWindows::Open(window);
  if (Helpers* dim = Helpers::instance) {
    if (!dim->PanelActive()) dim->FadeIn();
    dim->BringPanelToFront();
  }
  PopupWindows::BringToFront(window);
}

void CannotSave::CloseWindow() {
  shown = true;  // read: a scene change before that shows it again
  PopupWindows::Close(window);
  if (Helpers::instance) Helpers::instance->FadeOut();
}
