/*
 * Prepares the menu scene and starts play at the highest unlocked level. Awake hides the loading
 * panel and copies the stored unlock level into SelectLevel; PlayHighestLevel chooses the level
 * and shows that panel again.
 */
#include "progress/StartGame.h"

#include "level/GameControll.h"
#include "platform/core/Application.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/DataString.h"
#include "progress/SelectLevel.h"
#include "services/Services.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<StartGame>("StartGame")
                                             .Instance(&StartGame::instance)
                                             .Op("ButtonClassic", &StartGame::ButtonClassic)
                                             .Op("PlayHighestLevel", &StartGame::PlayHighestLevel)
                                             .Reset([] { StartGame::instance = nullptr; });
}  // namespace

void StartGame::Awake() {
  if (!instance) instance = this;
  engine::Application::SetFullScreen(true);
  if (panelLoading) panelLoading->SetActive(false);
  SelectLevel::levelUnlock = engine::PlayerPrefs::GetInt(DataString::levelUnlock);
}

void StartGame::OnDestroy() {
  // A duplicate that never became the instance must not clear it.
  if (instance == this) instance = nullptr;
}

void StartGame::ButtonClassic() { Services::Sound().PlaySoundButton(); }

void StartGame::PlayHighestLevel() {
  // Set before the panel is shown, so whatever starts when the panel is enabled already finds the
  // level.
  GameControll::levelPlaying = engine::PlayerPrefs::GetInt(DataString::levelUnlock, 1);
  // The default of 1 covers only a missing key; a stored 0 or less is raised here.
  if (GameControll::levelPlaying < 1) GameControll::levelPlaying = 1;
  if (panelLoading) panelLoading->SetActive(true);
}
