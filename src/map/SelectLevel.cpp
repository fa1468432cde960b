#include "map/SelectLevel.h"

#include <algorithm>
#include <string>

#include "common/DataString.h"
#include "common/GameControllValues.h"
#include "common/Services.h"
#include "map/Content.h"
#include "map/UnlockLevel.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screen/Helpers.h"
#include "services/ControlSound.h"

namespace {
constexpr float kLoadDelay = 0.5f;  // the fade covers the screen before the loading panel shows

[[maybe_unused]] const bool kReflected = engine::Reflect<SelectLevel>("SelectLevel")
                                             .Field("level", &SelectLevel::level)
                                             .Field("levelUnlock", &SelectLevel::levelUnlock)
                                             .Op("SetData", &SelectLevel::SetData)
                                             .Op("Level", &SelectLevel::Level)
                                             .Reset([] { SelectLevel::levelUnlock = 0; });
}  // namespace

int SelectLevel::StarsOf(int index) {
  // A stored count outside what three star pictures can show is shown as the nearest they can.
  return std::clamp(engine::PlayerPrefs::GetInt(DataString::LevelKey(index), 0), 0, kStars);
}

void SelectLevel::SetData(int index) {
  level = index;
  if (txtLevel) {
    txtLevel->text = std::to_string(index);
    const int size = txtLevel->text.size() >= 4 ? longNumberSize : numberSize;
    if (size > 0) txtLevel->fontSize = size;
  }
  const bool locked = levelUnlock < index;
  if (imgLock) imgLock->gameObject()->SetActive(locked);
  if (button) button->SetEnabled(!locked);
  if (face) face->color = locked ? faceLocked : faceOpen;
  if (locked) {
    for (engine::ui::Image* s : stars)
      if (s) s->gameObject()->SetActive(false);
  } else {
    const int earned = StarsOf(index);
    for (size_t i = 0; i < stars.size(); ++i) {
      if (!stars[i]) continue;
      stars[i]->gameObject()->SetActive(true);
      stars[i]->sprite = earned == kStars ? starOn3Stars : static_cast<int>(i) < earned ? starOn : starOff;
    }
  }
  if (effect) effect->SetActive(index == levelUnlock);
  const bool next = index == levelUnlock + 1;
  if (next && button) button->SetEnabled(true);
  if (imgLock) imgLock->color = next ? engine::Color(kNextLockTint) : engine::Color(kLockTint);
}

void SelectLevel::Level() {
  if (level == levelUnlock + 1) {
    if (UnlockLevel::instance) UnlockLevel::instance->OpenWindow();
    return;
  }
  // The row may be placed elsewhere, or switched off, while the fade runs: the sequence runs on
  // the content, which stays, and loads the level that was tapped.
  engine::Behaviour* runner = Content::instance ? static_cast<engine::Behaviour*>(Content::instance) : this;
  runner->StartCoroutine(PlayLevel(level));
}

engine::Coroutine SelectLevel::PlayLevel(int chosen) {
  if (Helpers::instance) Helpers::instance->FadeInOut22();
  co_await engine::WaitForSeconds(kLoadDelay);
  Services::Sound().PlaySoundButton();
  GameControllValues::levelPlaying = chosen;
  if (panelLoading) panelLoading->SetActive(true);
}
