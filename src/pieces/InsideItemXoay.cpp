#include "pieces/InsideItemXoay.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<InsideItemXoay>("InsideItemXoay");
constexpr float kDegreesPerSecond = 800.f;
}  // namespace

void InsideItemXoay::Update() {
  // Kept within one turn so the angle never loses precision.
  float a = transform()->localRotation() + kDegreesPerSecond * engine::Time::deltaTime;
  if (a >= 360.f) a -= 360.f * static_cast<float>(static_cast<int>(a / 360.f));
  transform()->SetLocalRotation(a);
}
