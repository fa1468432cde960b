/*
 * Switches the warning display on and sounds the warning at each trigger entry, whatever collider
 * came in; no method here switches the display off again.
 */
#include "pieces/Dangreous.h"

#include "common/Services.h"
#include "platform/core/Reflection.h"
#include "services/ControlSound.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<Dangreous>("Dangreous").Getter("showAnim", [](Dangreous* d) {
      return engine::GameObject::IsAlive(d->showAnim) ? engine::Value(d->showAnim->name()) : engine::Value();
    });
}  // namespace

void Dangreous::OnTriggerEnter2D(engine::Collider2D*) {
  if (showAnim) showAnim->SetActive(true);
  Services::Sound().PlaySoundWarning();
}
