/*
 * Moves and fades the pieces parented under this object. Begin restarts the clock and enables the
 * behaviour; Update then ages it and writes one shared opacity to the child sprites, while
 * FixedUpdate adds gravity to the child bodies' velocities.
 */
#include "platform/render/ShardHolder.h"

#include "platform/core/Time.h"
#include "platform/core/Vector.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

void ShardHolder::Begin() {
  age_ = 0;
  SetEnabled(true);
}

float ShardHolder::fade() const {
  if (age_ <= fadeDelay) return 1;
  // Without a duration the pieces vanish right after the delay, and the division below never sees
  // zero.
  if (fadeDuration <= 0) return 0;
  // With delay 0.25 and duration 0.6, age 0.55 gives 1 - 0.3 / 0.6 = 0.5.
  return 1 - Mathf::Clamp01((age_ - fadeDelay) / fadeDuration);
}

void ShardHolder::FixedUpdate() {
  const Vector2 dv = Physics2D::gravity * (gravityScale * Time::fixedDeltaTime);
  for (Transform* child : transform()->children())
    if (auto* rb = child->gameObject()->GetComponent<Rigidbody2D>()) rb->SetVelocity(rb->velocity() + dv);
}

void ShardHolder::Update() {
  age_ += Time::deltaTime;
  const float a = startAlpha * fade();
  for (Transform* child : transform()->children()) {
    auto* r = child->gameObject()->GetComponent<SpriteRenderer>();
    if (!r) continue;
    r->color.a = a;
    // Invisible pieces cost nothing to draw; they keep falling until someone clears them.
    if (a <= 0 && r->enabled()) r->SetEnabled(false);
  }
}

}  // namespace engine
