/*
 * Starts a one-second timer each time the object is switched on and switches the object off when
 * the timer runs out.
 */
#include "pieces/BrokenControl.h"

#include "platform/core/Reflection.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<BrokenControl>("BrokenControl");
constexpr float kShowSeconds = 1.f;
}  // namespace

void BrokenControl::OnEnable() { StartCoroutine(SwitchOffLater()); }

engine::Coroutine BrokenControl::SwitchOffLater() {
  co_await engine::WaitForSeconds(kShowSeconds);
  gameObject()->SetActive(false);
}
