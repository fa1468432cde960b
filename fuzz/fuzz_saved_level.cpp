// The saved level in progress as a player's store could hold it after a crash or an edit:
// any type and any value under any plain key (the saved-level keys "b" "d" "e" "f" "g" "h"
// "i" "m" "n" "o" above all), then the real start of a run that resumes it: the first scene,
// the level scene it loads, some frames, maybe a volley and a pause, and the closing check.
// Nothing may crash, hang or trip a sanitizer.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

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
  static const fs::path dir =
      fs::temp_directory_path() / ("brickshot-fuzz-saved-" + std::to_string(getpid()));
  return dir;
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Log::SetEcho(false);
  engine::Settings::LoadDefault();
  engine::Application::ForceReachability(0);
  scenes::RegisterScenes();
}

struct Run {
  int frames = 6;
  bool shoot = false;
  float x = 0, y = 3;
  bool pause = false;
};

bool Int(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// One line of the input: "key=i:123", "key=f:-5.47" (nan and inf too), "key=s:text" or
// "key=text" go into the plain store as that type; "@frames=N", "@shoot=x,y", "@pause",
// "@selectedSize=XL" and "@mustRevert=1" steer the run.
void Apply(std::string_view line, Run& run) {
  const size_t eq = line.find('=');
  const std::string key(line.substr(0, eq));
  const std::string_view value = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
  int n = 0;
  if (key == "@frames" && Int(value, n)) {
    run.frames = std::clamp(n, 1, 240);
  } else if (key == "@shoot") {
    // A finger on the screen: somewhere finite, near the board.
    run.shoot = std::sscanf(std::string(value).c_str(), "%f,%f", &run.x, &run.y) == 2 &&
                std::isfinite(run.x) && std::isfinite(run.y);
    run.x = std::clamp(run.x, -10.f, 10.f);
    run.y = std::clamp(run.y, -10.f, 10.f);
  } else if (key == "@pause") {
    run.pause = true;
  } else if (key == "@selectedSize") {
    ObscuredPrefs::SetString("selectedSize", std::string(value));
  } else if (key == "@mustRevert" && Int(value, n)) {
    ObscuredPrefs::SetInt("mustRevert", n);
  } else if (value.starts_with("i:") && Int(value.substr(2), n)) {
    PlayerPrefs::SetInt(key, n);
  } else if (value.starts_with("f:")) {
    PlayerPrefs::SetFloat(key, std::strtof(std::string(value.substr(2)).c_str(), nullptr));
  } else {
    PlayerPrefs::SetString(key, std::string(value.starts_with("s:") ? value.substr(2) : value));
  }
}

void Frames(int n) {
  for (int i = 0; i < n && !engine::Engine::quitRequested(); ++i) engine::Engine::Step(kFrame);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  // Each input is a whole run of the app, from its start-up to its shutdown.
  engine::NullRenderDevice nothing(engine::Screen::width(), engine::Screen::height());
  engine::RenderSystem::SetDevice(&nothing);
  engine::Engine::ResetRun();
  engine::PrefsDatabase::Close();
  fs::remove_all(Dir());
  engine::Paths::SetDataDir(Dir().string());
  engine::Log::Clear();
  engine::Random::InitState(7);

  // The game's own first-run values, so the resume is what meets the saved level.
  PlayerPrefs::SetInt("already11229", 1);
  PlayerPrefs::SetInt("already1", 1);
  ObscuredPrefs::SetString("selectedSize", "M");
  Run run;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const size_t lf = rest.find('\n');
    Apply(rest.substr(0, lf), run);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
  }
  PlayerPrefs::SetInt("j", 1);
  PlayerPrefs::Save();

  GameControll::levelPlaying = 0;  // a new run: the first scene loads the level scene, which resumes
  engine::SceneManager::LoadScene(0);
  Frames(run.frames);
  // Game code called between frames runs inside a frame scope, as the driver's commands do.
  if (GameControll* g = GameControll::instane; g && run.shoot && g->endTurn) {
    {
      engine::FrameScope scope;
      g->PointerDown({run.x, run.y});
      g->PointerUp();
    }
    Frames(90);
  }
  if (GameControll* g = GameControll::instane; g && run.pause) {
    {
      engine::FrameScope scope;
      g->ButtonPause();
    }
    Frames(2);
  }
  engine::Engine::SendApplicationQuit();
  PlayerPrefs::Save();
  engine::Engine::ResetRun();
  engine::PrefsDatabase::Close();
  engine::RenderSystem::Shutdown();
  return 0;
}
