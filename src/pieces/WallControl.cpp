/*
 * Plays the flicker animation on a collision, whatever the wall was hit by.
 */
#include "pieces/WallControl.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/Animator.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<WallControl>("WallControl").Getter("anim", [](WallControl* w) {
      // Reports whether an animator is set, not the pointer itself.
      return w->anim != nullptr;
    });
}  // namespace

void WallControl::OnCollisionEnter2D(const engine::Collision2D&) {
  if (anim) anim->Play("wallFlicker");
}
