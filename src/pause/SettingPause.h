#pragma once
#include "common/SettingPauseValues.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Fadable.h"
#include "platform/render/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The level's pause panel: continue, retry, menu, how to play or get diamonds, and the sound
// switch (`sound`, of SettingPauseValues).
class SettingPause : public engine::Behaviour, public SettingPauseValues {
 public:
  static inline SettingPause* instance = nullptr;
  // From this level on the panel offers diamonds instead of the how-to-play pages.
  static constexpr int kDiamondsFromLevel = 25;

  engine::ui::Image* imgSound = nullptr;
  engine::ui::Text* textSound = nullptr;
  engine::SpritePtr soundOn, soundOff;
  engine::ui::Image* bottomPanel = nullptr;  // dim layer behind the sub-panels
  engine::GameObject* panelHowtoPlay = nullptr;
  engine::GameObject* panelGetDiamonds = nullptr;
  engine::GameObject* panelBackToRetry = nullptr;
  engine::GameObject* panelBackToMenu = nullptr;
  engine::GameObject* howToPlayButton = nullptr;
  engine::GameObject* getDiamondsButton = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void ButSound();
  void ButHowtoPlay();
  void ButOpenDiamonds();
  void ButRetry();
  void ButtonMenu();
  void ButContinue();
  // The retry confirmation has restarted the level (time scale already 1): close quietly.
  void CloseFromRestart();

  // The switch's picture and label for the current `sound`.
  void ShowSoundState();
  // What both panels' switches do (this one and the menu's): the button sound with the state
  // from before the tap, then `sound` and every source flipped.
  static void FlipSound();
  static void ShowSound(engine::ui::Image* img, engine::ui::Text* text, const engine::SpritePtr& on,
                        const engine::SpritePtr& off);
  // Sub-panels open and close on real time over the dim layer, since the game is paused.
  void OpenSubPanel(engine::GameObject* panel);
  void CloseSubPanel(engine::GameObject* panel);

 private:
  void Close();
  engine::Coroutine DeactivateAfter(float seconds);
  // The level's frame and dim layer, whose tweens must end with this panel.
  const engine::Transform* frame_ = nullptr;
  const engine::Fadable* dim_ = nullptr;
};
