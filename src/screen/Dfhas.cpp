#include "screen/Dfhas.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<Dfhas>("Dfhas");
}  // namespace

void Dfhas::OnEnable() {
  if (!button) button = GetComponent<engine::ui::Button>();
  if (!button) return;
  button->interactable = false;
  StartCoroutine(Release());
}

// Real time: the guarded buttons sit on panels shown while the game is paused.
engine::Coroutine Dfhas::Release() {
  co_await engine::WaitForSecondsRealtime(kGuardSeconds);
  if (button) button->interactable = true;
}
