/*
 * Moves a camera in steps around a fixed point. Start copies the target's position into orbitPoint
 * and takes the first heading from it; FixedUpdate then turns changes of the pad into calls of
 * TurnAroundOrbitPoint, which moves the camera and advances yaw together. The point is read once,
 * so a target that moves later is not followed.
 */
#include "services/AdCamera.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/ui/TouchPad.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<AdCamera>("AdCamera")
                                             .Field("speed", &AdCamera::speed)
                                             .Field("currentTranslation", &AdCamera::currentTranslation)
                                             .Field("yaw", &AdCamera::yaw)
                                             .Field("orbitPoint", &AdCamera::orbitPoint)
                                             .Op("LookAtOrbitPoint", &AdCamera::LookAtOrbitPoint)
                                             .Op("TurnAroundOrbitPoint", &AdCamera::TurnAroundOrbitPoint);

constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;
}  // namespace

void AdCamera::Start() {
  if (!target) return;
  orbitPoint = target->position();
  LookAtOrbitPoint();
}

void AdCamera::LookAtOrbitPoint() {
  const engine::Vector3 to = orbitPoint - transform()->position();
  if (to.x == 0 && to.z == 0) return;  // straight above or below: any heading faces it
  yaw = std::atan2(to.x, to.z) * kDegrees;
}

void AdCamera::FixedUpdate() {
  if (!touchPad || !target) return;
  const float pull = touchPad->GetDirection().y;
  const float translation = speed * pull;
  // A pad held still gives the same product, so only a change turns the camera. The speed enters
  // this comparison, not the size of the step.
  if (translation == currentTranslation) return;
  currentTranslation = translation;
  TurnAroundOrbitPoint(pull < 0 ? -kTurnDegrees : kTurnDegrees);
}

void AdCamera::TurnAroundOrbitPoint(float degrees) {
  const float a = degrees / kDegrees;
  const engine::Vector3 p = transform()->position() - orbitPoint;
  // Height and distance are kept: 5 degrees from the offset (0, 0, -10) gives about (-0.87, 0,
  // -9.96), from where the heading back to the point is also 5.
  const engine::Vector3 turned{p.x * std::cos(a) + p.z * std::sin(a), p.y,
                               -p.x * std::sin(a) + p.z * std::cos(a)};
  transform()->SetPosition(orbitPoint + turned);
  yaw += degrees;
}
