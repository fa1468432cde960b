/*
 * Switches a sprite between whole and shattered on pointer presses; the shattered flag decides
 * which mouse button is heeded in a given frame.
 */
#include "pieces/Circus.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShatter.h"
#include "platform/ui/Input.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<Circus>("Circus").Field("shattered", &Circus::shattered);
}  // namespace

// Compares the pointer with an upright box around the object's position, in world units; rotation
// is not taken into account and the border counts as inside. The absolute scale keeps a mirrored
// sprite pressable: a half width of 1 at scale -2 reaches 2 units each way.
bool Circus::PointerOnSprite() const {
  const auto* sprite = GetComponent<engine::SpriteRenderer>();
  const engine::Camera* cam = engine::Camera::main();
  if (!sprite || !sprite->sprite || !cam) return false;
  const engine::Vector3 at = cam->ScreenToWorldPoint(engine::Input::mousePosition());
  const engine::Vector3 centre = transform()->position();
  const engine::Vector3 scale = transform()->lossyScale();
  const engine::Vector2 half = sprite->sprite->worldSize() * 0.5f;
  return std::abs(at.x - centre.x) <= half.x * std::abs(scale.x) &&
         std::abs(at.y - centre.y) <= half.y * std::abs(scale.y);
}

void Circus::Update() {
  auto* effect = GetComponent<engine::SpriteShatter>();
  if (!effect) return;
  if (!shattered) {
    if (engine::Input::GetMouseButtonDown(0) && PointerOnSprite()) {
      effect->SetUp();
      effect->Shatter();
      shattered = true;
    }
  } else if (engine::Input::GetMouseButtonDown(1) && PointerOnSprite()) {
    effect->Reset();
    shattered = false;
  }
}
