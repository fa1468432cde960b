/*
 * Keeps one copy of itself across scene loads and, on the first run, stores white as the owned
 * ball colour in use. A flag in PlayerPrefs guards the set-up; the colours go to ObscuredPrefs, so
 * both stores are saved.
 */
#include "menu/Bootrap.h"

#include "common/DataString.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"

Bootrap* Bootrap::instance = nullptr;

void Bootrap::Awake() {
  if (instance && instance != this) {
    engine::Destroy(gameObject());  // only the first copy lives
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void Bootrap::Start() {
  if (engine::PlayerPrefs::GetInt(DataString::firstRunSetUp) == 1) return;
  engine::PlayerPrefs::SetInt(DataString::firstRunSetUp, 1);
  engine::ObscuredPrefs::SetColor(DataString::usingColor, kWhite);
  engine::ObscuredPrefs::SetInt(DataString::ColorKey(kWhite), 1);
  engine::ObscuredPrefs::Save();
  engine::PlayerPrefs::Save();
}

void Bootrap::OnDestroy() {
  // A surplus copy destroyed by Awake also arrives here and must not clear the survivor's pointer.
  if (instance == this) instance = nullptr;
}

namespace {
const bool reflected = engine::Reflect<Bootrap>("Bootrap").Instance(&Bootrap::instance).Reset([] {
  Bootrap::instance = nullptr;
});
}  // namespace
