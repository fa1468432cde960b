/*
 * Publishes the current event system holder through a static pointer and lets callers restart its
 * event system; Awake must have run before the pointer can be used.
 */
#include "screen/EventSystemPrisavka.h"

#include "platform/core/Reflection.h"
#include "platform/ui/EventSystem.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<EventSystemPrisavka>("EventSystemPrisavka")
                                             .Instance(&EventSystemPrisavka::instance)
                                             .Op("Restart", &EventSystemPrisavka::Restart)
                                             .Reset([] { EventSystemPrisavka::instance = nullptr; });
}  // namespace

void EventSystemPrisavka::Awake() {
  instance = this;
  if (!eventSys) eventSys = GetComponent<engine::EventSystem>();
}

void EventSystemPrisavka::OnDestroy() {
  // A newer holder may already have replaced this one, and its pointer must survive the older
  // one's end.
  if (instance == this) instance = nullptr;
}

void EventSystemPrisavka::Restart() {
  // Without an event system, neither assigned nor found in Awake, a restart does nothing.
  if (!eventSys) return;
  eventSys->SetEnabled(false);
  eventSys->SetEnabled(true);
}
