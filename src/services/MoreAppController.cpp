#include "services/MoreAppController.h"

#include "platform/core/Reflection.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<MoreAppController>("MoreAppController")
    .Instance(&MoreAppController::instance)
    .Field("requests", &MoreAppController::requests)
    .Op("ShowSmartMoreApp", &MoreAppController::ShowSmartMoreApp)
    .Reset([] { MoreAppController::instance = nullptr; });
}  // namespace

void MoreAppController::Awake() {
  if (!instance) instance = this;
}

void MoreAppController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MoreAppController::ShowSmartMoreApp() { ++requests; }
