/*
 * Shows the sound switch in the menu and flips it on a tap. The state and the drawing both belong
 * to SettingPause; this class supplies its own picture, text and sprites.
 */
#include "menu/SettingStart.h"

#include "pause/SettingPause.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<SettingStart>("SettingStart")
        .Getter("imgSound",
                [](SettingStart* p) {
                  return p->imgSound ? engine::ToValue(p->imgSound->sprite) : engine::Value();
                })
        .Getter("textSound",
                [](SettingStart* p) {
                  return p->textSound ? engine::Value(p->textSound->text) : engine::Value();
                })
        .Field("soundOn", &SettingStart::soundOn)
        .Field("soundOff", &SettingStart::soundOff)
        .Op("ButtonSound", &SettingStart::ButtonSound)
        .Op("ButtonClose", &SettingStart::ButtonClose);
}  // namespace

// Redrawn on each enabling, since the setting may have been flipped elsewhere while this panel was
// hidden.
void SettingStart::OnEnable() { SettingPause::ShowSound(imgSound, textSound, soundOn, soundOff); }

void SettingStart::ButtonSound() {
  // Flipped before the redraw; the other order would show the previous state.
  SettingPause::FlipSound();
  SettingPause::ShowSound(imgSound, textSound, soundOn, soundOff);
}

void SettingStart::ButtonClose() { gameObject()->SetActive(false); }
