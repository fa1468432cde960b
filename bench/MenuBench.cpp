// The menu with a thousand levels: opening it, and a frame while a finger scrolls the map.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Report.h"
#include "common/DataString.h"
#include "common/SceneIndex.h"
#include "map/Content.h"
#include "map/DynamicScrollView.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "scenes/Scenes.h"

namespace {
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
constexpr int kLevels = 1000;
constexpr float kFrame = 1.f / 60.f;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Begins from a reset engine, so it can be called again and again and each call times a full load.
// The reset, the scene registration and the first frame all count towards the load figure.
void OpenMenu() {
  engine::Engine::ResetRun();
  scenes::RegisterScenes();
  // Written before the scene loads, so the menu's objects find 420 levels open from their first
  // frame.
  engine::PlayerPrefs::SetInt(DataString::levelUnlock, 420);
  engine::SceneManager::LoadScene(SceneIndex::kMenu);
  engine::Engine::Step(kFrame);
}
}  // namespace

namespace bench {
void ReportMenu(bool quick) {
  fs::path dir = fs::temp_directory_path() / ("bs-bench-menu-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "levels");
  // One cell a level, kind 1 and value 1, in the same kinds.values form as the play benches'
  // board. The cost measured is that of many levels, not of large ones.
  for (int n = 1; n <= kLevels; ++n) std::ofstream(dir / "levels" / ("mapdata" + std::to_string(n))) << "1.1";
  engine::Paths::SetLevelDir((dir / "levels").string());
  engine::Paths::SetDataDir((dir / "data").string());
  engine::PrefsDatabase::Close();
  // Headless: the interface is walked and drawn into nothing, as in a driver run.
  engine::NullRenderDevice nothing(engine::Screen::width(), engine::Screen::height());
  engine::RenderSystem::SetDevice(&nothing);

  double loadMs = 1e30;
  // The menu opened by the last round stays loaded, and the scrolling below runs in it.
  for (int r = 0; r < (quick ? 3 : 10); ++r) {
    auto t0 = Clock::now();
    OpenMenu();
    loadMs = std::min(loadMs, Ms(t0));
  }

  // A finger swipes up and down the map, lifting now and then to let it glide.
  DynamicScrollView* map = Content::instance ? Content::instance->list : nullptr;
  std::string error;
  engine::Vector2 centre;
  if (!map || !engine::EventSystem::CentreOf(map->gameObject(), centre, error)) {
    std::fprintf(stderr, "bench: no level map: %s\n", error.c_str());
    return;
  }
  const int frames = quick ? 600 : 2400;
  // A swipe covers 30 % of the screen height, centred on the map: on a screen 1,000 high it runs
  // from 150 on one side of the centre to 150 on the other.
  const float swipe = 0.3f * static_cast<float>(engine::Screen::height());
  auto t0 = Clock::now();
  for (int f = 0; f < frames; ++f) {
    const int phase = f % 60;  // 30 frames of swipe, 30 of glide
    // The direction turns every 600 frames, which is ten swipes. A quick run of 600 frames
    // therefore scrolls one way only, a full one of 2,400 goes there and back twice.
    const float way = (f / 600) % 2 == 0 ? 1.f : -1.f;
    if (phase == 0) engine::Input::FeedPointerDown({centre.x, centre.y - way * swipe / 2});
    // With a swipe of 300 and way at 1, the finger goes from -150 at phase 0 to +140 at phase 29,
    // and lifts at +150 in phase 30. Input is fed before the step, so the frame that follows can
    // act on it.
    if (phase < 30)
      engine::Input::FeedPointerMove({centre.x, centre.y - way * swipe / 2 + way * swipe * phase / 30.f});
    if (phase == 30) engine::Input::FeedPointerUp({centre.x, centre.y + way * swipe / 2});
    engine::Engine::Step(kFrame);
  }
  // An average over the whole run, swipes and glides together, unlike the best-round figure for
  // loading.
  const double frameMs = Ms(t0) / frames;
  char note[120];
  std::snprintf(note, sizeof note, "a finger scrolling a map of %d levels, %d frames, null device", kLevels,
                frames);
  Line("menu_frame_ms", frameMs, note);
  // Without a volley figure above zero there is nothing to divide by, so the ratio line is left
  // out.
  if (g_volleyFrameMs > 0)
    Line("menu_frame_per_step", frameMs / g_volleyFrameMs,
         "the menu frame over a frame of the 100-ball volley");
  Line("menu_load_ms", loadMs,
       "the menu scene, 420 levels open, loaded and its first frame, null device, best round");

  engine::RenderSystem::SetDevice(nullptr);
  engine::Engine::ResetRun();
  engine::PrefsDatabase::Close();
  fs::remove_all(dir);
}
}  // namespace bench
