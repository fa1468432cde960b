/*
 * Carries out the answer to the leave-level question. Yes ends the lent ball size, asks for an
 * interstitial, hides the banner, has the pool put its objects away and then heads for the menu.
 * No only hands this panel back to SettingPause, leaving the time scale untouched.
 */
#include "pause/BackToMenu.h"

#include "common/DataString.h"
#include "common/SceneIndex.h"
#include "common/Services.h"
#include "level/LentBallSize.h"
#include "level/ObjectPoolerManager.h"
#include "pause/SettingPause.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/ObscuredPrefs.h"
#include "screen/Helpers.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<BackToMenu>("BackToMenu")
                                             .Op("ButtonYes", &BackToMenu::ButtonYes)
                                             .Op("ButtonNo", &BackToMenu::ButtonNo);
}  // namespace

void BackToMenu::ButtonYes() {
  // A ball size lent for this level ends with it.
  LentBallSize::End();
  Services::Ads().ShowInterstitial();
  Services::Ads().HideBanner();
  Services::Sound().PlaySoundButton();
  if (ObjectPoolerManager::Instance) ObjectPoolerManager::Instance->OffAllObject();
  // With a fade panel present, the rest of the leaving is its job: this branch neither loads a
  // scene nor restores the time scale.
  if (Helpers::instance) {
    Helpers::instance->FadeInOut();
  } else {
    // No fade panel in this scene: go at once, at normal speed.
    engine::Time::timeScale = 1;
    engine::SceneManager::LoadScene(SceneIndex::kMenu);
  }
}

void BackToMenu::ButtonNo() {
  Services::Sound().PlaySoundButton();
  if (SettingPause::instance) SettingPause::instance->CloseSubPanel(gameObject());
}
