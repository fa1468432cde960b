/*
 * Starts the switch-off timer and the laser sound on each activation, each behind its own flag, so
 * an object without offTime stays on until something else deactivates it.
 */
#include "pieces/OffSceneObject.h"

#include "common/SettingPauseValues.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<OffSceneObject>("OffSceneObject")
        .Field("offTime", &OffSceneObject::offTime)
        .Field("timeOff", &OffSceneObject::timeOff)
        .Field("lazer", &OffSceneObject::lazer)
        .Getter("audioLazer",
                [](OffSceneObject* o) {
                  return o->audioLazer ? engine::Value(o->audioLazer->name()) : engine::Value();
                })
        .Op("Off", &OffSceneObject::Off);
}  // namespace

void OffSceneObject::OnEnable() {
  if (offTime) StartCoroutine(OffLater());
  // The sound setting is read at each activation, so a change applies from the next beam on.
  if (lazer && SettingPauseValues::sound && audioLazer) audioLazer->Play();
}

void OffSceneObject::Off() { gameObject()->SetActive(false); }

engine::Coroutine OffSceneObject::OffLater() {
  co_await engine::WaitForSeconds(timeOff);
  gameObject()->SetActive(false);
}
