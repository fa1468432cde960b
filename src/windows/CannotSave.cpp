/*
 * Tells the player that progress is not being kept, and stays quiet for the rest of the run once
 * they have closed the notice. The save-failed event and the check in Start both go through Tell,
 * which opens the window unless it is up or was already read. CloseWindow records the reading in a
 * static flag that outlives the scene, while `shown` belongs to one instance.
 */
#include "windows/CannotSave.h"

#include "common/PopupWindows.h"
#include "common/WindowNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/ui/Text.h"
#include "screen/Helpers.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<CannotSave>("CannotSave")
                                             .Instance(&CannotSave::instance)
                                             .Field("shown", &CannotSave::shown)
                                             .Field("told", &CannotSave::told)
                                             .Op("OpenWindow", &CannotSave::OpenWindow)
                                             .Op("CloseWindow", &CannotSave::CloseWindow)
                                             .Reset([] {
                                               CannotSave::instance = nullptr;
                                               // Static, so without this it would carry over into
                                               // the next run and keep the notice from showing.
                                               CannotSave::told = false;
                                             });
}  // namespace

void CannotSave::Awake() {
  instance = this;
  PopupWindows::Register(window_names::kCannotSave, window);
}

void CannotSave::OnEnable() {
  Listen(saveFailed_, engine::PrefsDatabase::saveFailed, [this] { Tell(); });
}

void CannotSave::Start() {
  // A failure from before this object was listening brings no event here, so the store's present
  // state is asked as well.
  if (!engine::PrefsDatabase::CanSave() || engine::PrefsDatabase::SaveFailing()) Tell();
}

void CannotSave::OnDestroy() {
  PopupWindows::Unregister(window);
  if (instance == this) instance = nullptr;
}

void CannotSave::Tell() {
  if (told || shown) return;
  OpenWindow();
}

void CannotSave::OpenWindow() {
  if (detail) detail->text = engine::PrefsDatabase::CanSave() ? diskFullMessage : readOnlyMessage;
  shown = true;
  PopupWindows::Open(window);
  if (Helpers* dim = Helpers::instance) {
    if (!dim->PanelActive()) dim->FadeIn();
    dim->BringPanelToFront();
  }
  PopupWindows::BringToFront(window);
}

void CannotSave::CloseWindow() {
  // Without this guard a repeated call would fade out a dim panel this window no longer uses.
  if (!shown) return;
  shown = false;
  told = true;  // read: a scene change before that shows it again
  PopupWindows::Close(window);
  if (Helpers::instance) Helpers::instance->FadeOut();
}
