// The saved level in progress as a player's store could hold it after a crash or an edit:
// any type and any value under the saved-level keys, then the real start of a run that
// resumes it (the first scene, then the level scene, a few frames, maybe a volley, a pause
// and the closing check). Nothing may crash, hang or trip a sanitizer.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "level/GameControll.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;
using engine::ObscuredPrefs;
using engine::PlayerPrefs;

namespace {
constexpr float kFrame = 1.f / 60.f;

const fs::path& Dir() {
  static const fs::path dir = fs::temp_directory_path() / ("brickshot-fuzz-saved-" + std::to_string(getpid()));
  return dir;
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Log::SetEcho(false);
  engine::Settings::LoadDefault();
  engine::Application::ForceReachability(0);
  static engine::NullRenderDevice nothing(engine::Screen::width(), engine::Screen::height());
  engine::RenderSystem::SetDevice(&nothing);
  scenes::RegisterScenes();
}

// A comma list as the save writes it, with numbers anywhere in the int range.
std::string CellList(FuzzedDataProvider& in) {
  std::string s;
  const int n = in.ConsumeIntegralInRange<int>(0, 200);
  for (int i = 0; i < n && in.remaining_bytes() > 0; ++i) {
    if (i) s += ',';
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: s += std::to_string(in.ConsumeIntegralInRange<int>(0, 24)); break;
      case 1: s += std::to_string(in.ConsumeIntegralInRange<int>(-3, 300)); break;
      case 2: s += std::to_string(in.ConsumeIntegral<int>()); break;
      default: s += std::to_string(in.ConsumeIntegral<int64_t>()); break;
    }
  }
  return s;
}

float AnyFloat(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: return in.ConsumeFloatingPointInRange<float>(-6.f, 6.f);
    case 1: return in.ConsumeFloatingPoint<float>();  // huge, tiny, infinite
    default: return std::numeric_limits<float>::quiet_NaN();
  }
}

// One key of the plain store: absent, or an int, float or string of any value.
void PutKey(FuzzedDataProvider& in, const char* key, bool cellList) {
  switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0: PlayerPrefs::DeleteKey(key); break;
    case 1: PlayerPrefs::SetInt(key, in.ConsumeIntegralInRange<int>(-2, 40)); break;
    case 2: PlayerPrefs::SetInt(key, in.ConsumeIntegral<int>()); break;
    case 3: PlayerPrefs::SetFloat(key, AnyFloat(in)); break;
    default: PlayerPrefs::SetString(key, cellList && in.ConsumeBool() ? CellList(in) : in.ConsumeRandomLengthString(600)); break;
  }
}

void Frames(int n) {
  for (int i = 0; i < n && !engine::Engine::quitRequested(); ++i) engine::Engine::Step(kFrame);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  engine::Engine::ResetRun();
  engine::PrefsDatabase::Close();
  fs::remove_all(Dir());
  engine::Paths::SetDataDir(Dir().string());
  engine::Log::Clear();
  engine::Random::InitState(7);

  FuzzedDataProvider in(data, size);
  // The game's own first-run values, so the resume is what meets the saved level.
  PlayerPrefs::SetInt("already11229", 1);
  PlayerPrefs::SetInt("already1", 1);
  ObscuredPrefs::SetString("selectedSize", in.PickValueInArray({"M", "XS", "XL", "", "Q"}));
  ObscuredPrefs::SetInt("mustRevert", in.ConsumeBool() ? 1 : 0);
  ObscuredPrefs::SetInt("diamonds", in.ConsumeIntegral<int>());
  for (const char* key : {"b", "e", "f", "d", "g", "o", "m", "n"}) PutKey(in, key, false);
  for (const char* key : {"h", "i"}) PutKey(in, key, true);
  PlayerPrefs::SetInt("j", 1);
  PlayerPrefs::Save();

  GameControll::levelPlaying = 0;  // the player pressed play on the menu
  engine::SceneManager::LoadScene(0);
  Frames(in.ConsumeIntegralInRange<int>(2, 12));
  if (GameControll* g = GameControll::instane) {
    if (in.ConsumeBool() && g->endTurn) {
      const float x = in.ConsumeFloatingPointInRange<float>(-4.f, 4.f);
      const float y = in.ConsumeFloatingPointInRange<float>(-4.f, 6.f);
      g->PointerDown({x, y});
      g->PointerUp();
      Frames(in.ConsumeIntegralInRange<int>(1, 90));
    }
  }
  if (GameControll* g = GameControll::instane; g && in.ConsumeBool()) {
    g->ButtonPause();
    Frames(2);
  }
  engine::Engine::SendApplicationQuit();
  PlayerPrefs::Save();
  engine::Engine::ResetRun();
  engine::PrefsDatabase::Close();
  return 0;
}
