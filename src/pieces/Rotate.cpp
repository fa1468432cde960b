/*
 * Fakes a turn in depth by scaling the object each frame with the cosine of a growing angle.
 */
#include "pieces/Rotate.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<Rotate>("Rotate").Field("angle", &Rotate::angle);
constexpr float kDegreesPerSecond = 100.f;
}  // namespace

void Rotate::Start() {
  angle = {0, 0, transform()->localRotation()};
  // The cosine multiplies this stored size, not the current one, so the shrinking never compounds:
  // at 60 degrees the width is half, at 180 it is negated.
  restScale_ = transform()->localScale();
}

void Rotate::Update() {
  angle.y += kDegreesPerSecond * engine::Time::deltaTime;
  angle.y = std::fmod(angle.y, 360.f);  // keeps float precision over long sessions
  using engine::Mathf::Deg2Rad;
  transform()->SetLocalRotation(angle.z);
  transform()->SetLocalScale(engine::Vector3{restScale_.x * std::cos(angle.y * Deg2Rad),
                                             restScale_.y * std::cos(angle.x * Deg2Rad), restScale_.z});
}
