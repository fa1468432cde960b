/*
 * Handles the answers to leaving a level for the menu. ButtonYes settles saved state, deals with
 * ads and pooled objects, and only then leaves, through Helpers when the scene has one or by
 * loading the menu scene directly. The services it calls are tested for null first, so a scene
 * without them still works.
 */
#include "progress/BackToMenu.h"

#include "level/ObjectPoolerManager.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/ObscuredPrefs.h"
#include "progress/ControlSound.h"
#include "progress/Helpers.h"
#include "progress/SettingPause.h"
#include "services/AdManager.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<BackToMenu>("BackToMenu")
                                             .Op("ButtonYes", &BackToMenu::ButtonYes)
                                             .Op("ButtonNo", &BackToMenu::ButtonNo);
}  // namespace

void BackToMenu::ButtonYes() {
  // A ball size lent for this level ends with it.
  if (engine::ObscuredPrefs::GetInt("mustRevert") == 1) {
    // The flag is cleared in the same save as the size, so a later exit does not reset a size
    // chosen since.
    engine::ObscuredPrefs::SetInt("mustRevert", 0);
    engine::ObscuredPrefs::SetString("selectedSize", "M");
    engine::ObscuredPrefs::Save();
  }
  if (AdManager::instance) {
    AdManager::instance->ShowInterstitial();
    AdManager::instance->HideBanner();
  }
  if (ControlSound::instance) ControlSound::instance->PlaySoundButton();
  if (ObjectPoolerManager::Instance) ObjectPoolerManager::Instance->OffAllObject();
  if (Helpers::instance) {
    Helpers::instance->FadeInOut();
  } else {
    // No fade panel in this scene: go at once, at normal speed.
    engine::Time::timeScale = 1;
    engine::SceneManager::LoadScene(Helpers::kMenuScene);
  }
}

void BackToMenu::ButtonNo() {
  if (ControlSound::instance) ControlSound::instance->PlaySoundButton();
  if (SettingPause::instance) SettingPause::instance->CloseSubPanel(gameObject());
}
