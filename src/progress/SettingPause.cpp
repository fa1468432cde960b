/*
 * Registers the shared sound switch for reflection, with a reset that turns it on.
 */
#include "progress/SettingPause.h"

#include "platform/core/Reflection.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<SettingPause>("SettingPause").Field("sound", &SettingPause::sound).Reset([] {
      SettingPause::sound = true;
    });
}  // namespace
