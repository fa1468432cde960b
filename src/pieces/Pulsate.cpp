/*
 * Swings the object's scale between two sizes in an endless coroutine begun on enable; each wait
 * lasts as long as the tween before it.
 */
#include "pieces/Pulsate.h"

#include "platform/core/Reflection.h"
#include "platform/tween/Tween.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<Pulsate>("Pulsate")
                                             .Field("value", &Pulsate::value)
                                             .Field("difference", &Pulsate::difference);
constexpr float kHalfBeat = 0.5f;
}  // namespace

void Pulsate::OnEnable() {
  // Enabling again without this could leave two loops pulling at one scale.
  StopAllCoroutines();
  StartCoroutine(Pulse());
}

// A copy back in its pool must not be pulled on by the last beat's tween.
void Pulsate::OnDisable() { engine::Tweens::Kill(transform()); }

engine::Coroutine Pulsate::Pulse() {
  for (;;) {
    engine::Tweens::Scale(transform(), {value, value, value}, kHalfBeat);
    co_await engine::WaitForSeconds(kHalfBeat);
    // Defaults give 1 - 0.1 = 0.9; both fields are read afresh each beat.
    const float small = value - difference;
    engine::Tweens::Scale(transform(), {small, small, small}, kHalfBeat);
    co_await engine::WaitForSeconds(kHalfBeat);
  }
}
