/*
 * Runs the quit confirmation: No shrinks the card and fades its backdrop, while Yes fades a full
 * cover in and then quits. The card and the backdrop are animated separately.
 * BackDeviceStart::status is kept in step, so the back key knows whether the confirmation is open.
 */
#include "menu/OutGame.h"

#include "common/Palette.h"
#include "common/PopupWindows.h"
#include "common/Services.h"
#include "menu/BackDeviceStart.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "screen/Helpers.h"
#include "services/ControlSound.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<OutGame>("OutGame")
        .Getter("panel",
                [](OutGame* o) {
                  return o->panel ? engine::Value(o->panel->gameObject()->Path()) : engine::Value();
                })
        .Op("ButtonYes", &OutGame::ButtonYes)
        .Op("ButtonNo", &OutGame::ButtonNo)
        .Op("FadeIn", &OutGame::FadeIn)
        .Op("FadeOut", &OutGame::FadeOut)
        .Op("Quitt", &OutGame::Quitt);

constexpr float kFadeTime = 0.5f;

void ButtonSound() { Services::Sound().PlaySoundButton(); }
}  // namespace

// Set on enabling, so the back key answers with No whichever caller showed the card.
void OutGame::OnEnable() { BackDeviceStart::status = BackDeviceStart::kQuitOpen; }

void OutGame::OnDestroy() {
  if (panel) engine::Tweens::Kill(static_cast<engine::Fadable*>(panel));
}

void OutGame::FadeIn() {
  if (!panel) return;
  panel->gameObject()->SetActive(true);
  // A fade-out still running would otherwise reach its end and switch the backdrop off again.
  engine::Tweens::Kill(static_cast<engine::Fadable*>(panel));
  engine::Tweens::Fade(panel, palette::kDimAlpha, kFadeTime, panel->gameObject());
}

void OutGame::FadeOut() {
  if (!panel) return;
  engine::Tweens::Kill(static_cast<engine::Fadable*>(panel));
  engine::ui::Image* backdrop = panel;
  engine::Tweens::Fade(panel, 0, kFadeTime, panel->gameObject()).OnComplete([backdrop] {
    backdrop->gameObject()->SetActive(false);
  });
}

void OutGame::ButtonNo() {
  ButtonSound();
  FadeOut();
  engine::GameObject* self = gameObject();
  engine::Tweens::Kill(transform());
  // The object is switched off only once the scale reaches zero; doing it at once would hide the
  // shrinking. The status below changes straight away, without waiting for the animation.
  engine::Tweens::Scale(transform(), {0, 0, 0}, PopupWindows::kTime).OnComplete([self] {
    self->SetActive(false);
  });
  BackDeviceStart::status = BackDeviceStart::kNothingOpen;
}

void OutGame::ButtonYes() {
  ButtonSound();
  Helpers* cover = Helpers::instance;
  // Without a cover there is no fade whose end could call Quitt, so the game quits directly.
  if (!cover || !cover->panel) {
    Quitt();
    return;
  }
  cover->BringPanelToFront();
  engine::ui::Image* p = cover->panel;
  p->gameObject()->SetActive(true);
  p->raycastTarget = true;  // nothing else starts while the game closes
  engine::Tweens::Kill(static_cast<engine::Fadable*>(p));
  engine::Tweens::Fade(p, 1, kFadeTime, p->gameObject()).SetUpdate(true).OnComplete([this] { Quitt(); });
}

void OutGame::Quitt() { engine::Application::Quit(); }
