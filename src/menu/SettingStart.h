#pragma once
#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The menu's settings panel: the sound switch, shared with the pause panel's.
class SettingStart : public engine::Behaviour {
 public:
  engine::ui::Image* imgSound = nullptr;
  engine::ui::Text* textSound = nullptr;
  engine::SpritePtr soundOn, soundOff;

  void OnEnable() override;
  void ButtonSound();
  void ButtonClose();
};
