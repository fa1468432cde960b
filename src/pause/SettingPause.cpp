/*
 * Runs the pause panel and the sub-panels opened from it. The buttons open a sub-panel by scaling
 * it up over a dim layer, and the sub-panels come back through CloseSubPanel by way of `instance`.
 * Those moves use real time because the game stands still; the final Close, from continue or a
 * restart, uses game time and so needs the time scale back at 1 first. The sound switch is static
 * state that other panels can share.
 */
#include "pause/SettingPause.h"

#include "common/DataString.h"
#include "common/Palette.h"
#include "common/Services.h"
#include "level/GameControll.h"
#include "level/LentBallSize.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"

namespace {
engine::Value PathOf(const engine::GameObject* g) { return g ? engine::Value(g->Path()) : engine::Value(); }
engine::Value PathOf(const engine::Behaviour* b) { return b ? PathOf(b->gameObject()) : engine::Value(); }

[[maybe_unused]] const bool kReflected =
    engine::Reflect<SettingPause>("SettingPause")
        .Instance(&SettingPause::instance)
        .Field("sound", &SettingPause::sound)
        .Getter("imgSound",
                [](SettingPause* p) {
                  return p->imgSound ? engine::ToValue(p->imgSound->sprite) : engine::Value();
                })
        .Getter("textSound",
                [](SettingPause* p) {
                  return p->textSound ? engine::Value(p->textSound->text) : engine::Value();
                })
        .Field("soundOn", &SettingPause::soundOn)
        .Field("soundOff", &SettingPause::soundOff)
        .Getter("bottomPanel", [](SettingPause* p) { return PathOf(p->bottomPanel); })
        .Getter("panelHowtoPlay", [](SettingPause* p) { return PathOf(p->panelHowtoPlay); })
        .Getter("panelGetDiamonds", [](SettingPause* p) { return PathOf(p->panelGetDiamonds); })
        .Getter("panelBackToRetry", [](SettingPause* p) { return PathOf(p->panelBackToRetry); })
        .Getter("panelBackToMenu", [](SettingPause* p) { return PathOf(p->panelBackToMenu); })
        .Getter("howToPlayButton", [](SettingPause* p) { return PathOf(p->howToPlayButton); })
        .Getter("getDiamondsButton", [](SettingPause* p) { return PathOf(p->getDiamondsButton); })
        .Op("ButSound", &SettingPause::ButSound)
        .Op("ButHowtoPlay", &SettingPause::ButHowtoPlay)
        .Op("ButOpenDiamonds", &SettingPause::ButOpenDiamonds)
        .Op("ButRetry", &SettingPause::ButRetry)
        .Op("ButtonMenu", &SettingPause::ButtonMenu)
        .Op("ButContinue", &SettingPause::ButContinue)
        .Op("CloseFromRestart", &SettingPause::CloseFromRestart)
        .Reset([] {
          SettingPause::instance = nullptr;
          SettingPause::sound = true;
        });

// Shared by the tweens and by the wait in DeactivateAfter, so that the panel goes off when its
// closing animation is done.
constexpr float kWindowTime = 0.5f;

// Replaces any fade already running on the image, so two never pull at the same alpha. Does
// nothing for a null object or one without an Image.
void FadeImage(engine::GameObject* owner, float alpha, bool realTime) {
  if (!owner) return;
  auto* img = owner->GetComponent<engine::ui::Image>();
  if (!img) return;
  // The cast picks the image's Fadable part, the same key OnDestroy uses to find the tween.
  engine::Tweens::Kill(static_cast<engine::Fadable*>(img));
  engine::Tweens::Fade(img, alpha, kWindowTime, owner).SetUpdate(realTime);
}

// As FadeImage, but for the scale. `realTime` must be true for anything that has to move while the
// time scale is 0.
void ScaleTo(engine::GameObject* g, float s, bool realTime) {
  if (!g) return;
  engine::Tweens::Kill(g->transform());
  engine::Tweens::Scale(g->transform(), {s, s, 1}, kWindowTime).SetUpdate(realTime);
}
}  // namespace

// The frame and dim layer are looked up now and remembered, since by OnDestroy the controller or
// its objects may no longer be there to ask.
void SettingPause::Awake() {
  instance = this;
  if (GameControll* g = GameControll::instane) {
    if (g->resizingSettingsPanel) frame_ = g->resizingSettingsPanel->transform();
    if (g->fadingPanel)
      if (auto* img = g->fadingPanel->GetComponent<engine::ui::Image>()) dim_ = img;
  }
}

void SettingPause::OnDestroy() {
  // A newer panel may already have registered itself; only the current holder clears the pointer.
  if (instance == this) instance = nullptr;
  // The panel's tweens end with it, even if new objects take the old ones' places. Only
  // addresses are compared: the objects may be gone already.
  for (engine::GameObject* g : {panelHowtoPlay, panelGetDiamonds, panelBackToRetry, panelBackToMenu})
    if (g) engine::Tweens::Kill(g->transform());
  if (bottomPanel) engine::Tweens::Kill(static_cast<engine::Fadable*>(bottomPanel));
  if (frame_) engine::Tweens::Kill(frame_);
  if (dim_) engine::Tweens::Kill(dim_);
}

void SettingPause::OnEnable() {
  ShowSoundState();
  // Exactly one of the two buttons shows: level 24 still offers how to play, level 25 offers
  // diamonds.
  const bool diamonds = GameControll::levelPlaying >= kDiamondsFromLevel;
  if (howToPlayButton) howToPlayButton->SetActive(!diamonds);
  if (getDiamondsButton) getDiamondsButton->SetActive(diamonds);
}

void SettingPause::ShowSound(engine::ui::Image* img, engine::ui::Text* text, const engine::SpritePtr& on,
                             const engine::SpritePtr& off) {
  if (img) img->sprite = sound ? on : off;
  if (text) text->text = sound ? "Sound On" : "Sound Off";
}

void SettingPause::ShowSoundState() { ShowSound(imgSound, textSound, soundOn, soundOff); }

void SettingPause::FlipSound() {
  // Played before the switch: heard when turning sound off, silent when turning it on.
  Services::Sound().PlaySoundButton();
  if (sound) {
    Services::Sound().OffSound();
    sound = false;
  } else {
    Services::Sound().OnSound();
    sound = true;
  }
}

void SettingPause::ButSound() {
  FlipSound();
  ShowSoundState();
}

// The dim layer is activated before its fade. FadeImage also kills a closing fade still in
// progress, whose completion would otherwise switch the layer off under the newly opened panel.
void SettingPause::OpenSubPanel(engine::GameObject* panel) {
  if (panel) ScaleTo(panel, 1, true);
  if (bottomPanel) {
    bottomPanel->gameObject()->SetActive(true);
    FadeImage(bottomPanel->gameObject(), palette::kDimAlpha, true);
  }
}

// The sub-panel is only scaled to zero and stays active as far as this method goes. The dim layer
// is deactivated once its fade ends. The fade is built here rather than through FadeImage because
// it needs that completion step.
void SettingPause::CloseSubPanel(engine::GameObject* panel) {
  if (panel) ScaleTo(panel, 0, true);
  if (!bottomPanel) return;
  engine::GameObject* dim = bottomPanel->gameObject();
  engine::Tweens::Kill(static_cast<engine::Fadable*>(bottomPanel));
  engine::Tweens::Fade(bottomPanel, 0, kWindowTime, dim).SetUpdate(true).OnComplete([dim] {
    dim->SetActive(false);
  });
}

void SettingPause::ButHowtoPlay() {
  Services::Sound().PlaySoundButton();
  OpenSubPanel(panelHowtoPlay);
}

void SettingPause::ButOpenDiamonds() {
  Services::Sound().PlaySoundButton();
  OpenSubPanel(panelGetDiamonds);
}

void SettingPause::ButRetry() {
  Services::Sound().PlaySoundButton();
  // A size lent for one level ends here, whatever the player answers.
  LentBallSize::End();
  OpenSubPanel(panelBackToRetry);
}

void SettingPause::ButtonMenu() {
  Services::Sound().PlaySoundButton();
  OpenSubPanel(panelBackToMenu);
}

void SettingPause::ButContinue() {
  Services::Sound().PlaySoundButton();
  // Close animates and waits on game time, so at a time scale of 0 it would not get anywhere.
  engine::Time::timeScale = 1;
  Close();
}

void SettingPause::CloseFromRestart() { Close(); }

void SettingPause::Close() {
  // Game time again from here: the closing runs with the game.
  if (GameControll* g = GameControll::instane) {
    ScaleTo(g->resizingSettingsPanel, 0, false);
    FadeImage(g->fadingPanel, 0, false);
  }
  Services::Ads().ShowBanner();
  // A second Close starts the wait afresh instead of leaving two running.
  StopAllCoroutines();
  StartCoroutine(DeactivateAfter(kWindowTime));
}

// Deactivating the object runs OnEnable again at the next opening, which refreshes the sound label
// and the choice of button.
engine::Coroutine SettingPause::DeactivateAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  gameObject()->SetActive(false);
}
