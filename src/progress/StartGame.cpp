#include "progress/StartGame.h"

#include "level/GameControll.h"
#include "platform/core/Application.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/ControlSound.h"
#include "progress/DataString.h"
#include "progress/SelectLevel.h"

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
  if (instance == this) instance = nullptr;
}

void StartGame::ButtonClassic() {
  if (ControlSound::instance) ControlSound::instance->PlaySoundButton();
}

void StartGame::PlayHighestLevel() {
  GameControll::levelPlaying = engine::PlayerPrefs::GetInt("b", 1);
  if (GameControll::levelPlaying < 1) GameControll::levelPlaying = 1;
  if (panelLoading) panelLoading->SetActive(true);
}
