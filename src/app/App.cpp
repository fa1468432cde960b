#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/AdCommands.h"
#include "app/AudioCommands.h"
#include "app/Autoplay.h"
#include "app/Driver.h"
#include "app/MenuCommands.h"
#include "app/OnlineState.h"
#include "app/Options.h"
#include "app/StateCommands.h"
#include "app/Window.h"
#include "common/GameControllValues.h"
#include "common/SceneIndex.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Application.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/AdCalls.h"
#include "platform/services/ScriptedAds.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/window/GameWindow.h"
#include "scenes/Scenes.h"

namespace app {
namespace {
constexpr float kSimulatedFrame = 1.f / 60.f;
constexpr int kExitBadStart = 2;  // a wrong command line, or no settings or no levels
constexpr int kExitFolderInUse = 3;

// The app's quit path: the game's closing checks, then everything saved.
void QuitPath() {
  // First the message, then the save, so what the closing checks store is written too.
  engine::Engine::SendApplicationQuit();
  engine::PlayerPrefs::Save();
}

// Everything the run made goes before the process does: objects, running sequences, fonts,
// textures. The operating system would take it anyway, but a leak checker cannot tell that
// from a real leak.
void TearDown() {
  engine::Engine::ResetRun();
  engine::RenderSystem::Shutdown();
}

// What the game cannot run without: its settings and at least one level. A copy without them
// would play an empty map and call it a success.
bool FindSettingsAndLevels(const Options& o, std::string& problem) {
  if (!o.dataDir.empty()) engine::Paths::SetDataDir(o.dataDir);
  if (!o.levelDir.empty()) engine::Paths::SetLevelDir(o.levelDir);
  const bool settings = o.settingsFile.empty() ? engine::Settings::LoadDefault(&problem)
                                               : engine::Settings::Load(o.settingsFile, &problem);
  if (!settings) {
    problem += "; --settings FILE names another";
    return false;
  }
  const std::string& levels = engine::Paths::LevelDir();
  std::error_code ec;
  if (!std::filesystem::is_directory(levels, ec)) {
    problem = "the level folder " + levels + " is missing; --levels DIR names another";
    return false;
  }
  if (!engine::Resources::HasLevelAssets()) {
    problem = "the level folder " + levels + " holds no levels; --levels DIR names another";
    return false;
  }
  return true;
}

void StartUp(const Options& o) {
  engine::Log::SetVerbose(o.verbose);
  engine::Random::InitState(o.seedGiven ? o.seed : 0x5eedULL);
  engine::Application::ForceReachability(o.network);
  if (o.windowSizeGiven()) engine::Screen::SetSize(o.windowWidth, o.windowHeight);
  engine::ScriptedAds::ParseFill(o.ads, engine::ScriptedAds::fill);
  engine::ScriptedAds::ParseVideo(o.video, engine::ScriptedAds::video);
  engine::ScriptedAds::Install();
  if (!o.clock.empty() && !engine::LocalClock::SetStart(o.clock))
    engine::Log::Write("--clock: cannot read \"" + o.clock + "\"; the system's time is used");
  engine::AdCalls::levelNow = [] { return GameControllValues::levelPlaying; };
  scenes::RegisterScenes();
  // The sounds are made beside the start-up, so the level's first sound does not wait for its own.
  engine::AudioClip::PreloadInBackground();
}
}  // namespace

int Main(int argc, char** argv) {
  std::string error;
  auto parsed = ParseOptions(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "brickshot: %s (brickshot --help says what each flag does)\n", error.c_str());
    return kExitBadStart;
  }
  const Options& o = *parsed;
  if (o.help) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("brickshot %s\n", BRICKSHOT_VERSION);
    return 0;
  }
  std::string problem;
  if (!FindSettingsAndLevels(o, problem)) {
    std::fprintf(stderr, "brickshot: cannot start: %s\n", problem.c_str());
    if (!o.headless) engine::GameWindow::ShowMessage("Brickshot", "Brickshot cannot start: " + problem + ".");
    return kExitBadStart;
  }
  StartUp(o);
  std::string lockProblem;
  switch (engine::DataFolderLock::Acquire(engine::Paths::DataDir(), lockProblem)) {
    case engine::DataFolderLock::Result::Held:
      break;
    case engine::DataFolderLock::Result::Busy:
      std::fprintf(stderr, "brickshot: %s; close it first\n", lockProblem.c_str());
      if (!o.headless)
        engine::GameWindow::ShowMessage("Brickshot", "Brickshot is already running. Close it first.");
      return kExitFolderInUse;
    case engine::DataFolderLock::Result::Unlockable:
      engine::Log::Write("Data folder: " + lockProblem);
      break;
  }
  if (o.scene >= engine::SceneManager::sceneCountInBuildSettings()) {
    std::fprintf(stderr, "brickshot: no scene with build index %d\n", o.scene);
    return kExitBadStart;
  }

  Driver::SetQuitPath(QuitPath);
  if (o.driver) {
    Driver::RegisterBuiltins();
    RegisterAudioCommands();
    RegisterStateCommands();
    RegisterMenuCommands();
    RegisterOnlineCommands();
    RegisterAdCommands();
  }
  if (!o.headless) return RunWindow(o, QuitPath);

  // Headless: simulated frames drawn into nothing; screenshots are drawn off-screen.
  engine::NullRenderDevice nothing(engine::Screen::width(), engine::Screen::height());
  engine::RenderSystem::SetDevice(&nothing);
  Driver::SetFrameStepper([] { engine::Engine::Step(kSimulatedFrame); });
  int rc = 0;
  if (o.autoplay) {
    engine::RenderSystem::SetDevice(nullptr);             // nobody looks: draw nothing
    engine::SceneManager::LoadScene(SceneIndex::kStart);  // the shared objects, as a player's start would
    Driver::StepFrame();
    AutoplaySettings play;
    play.level = o.level;
    play.bot = o.casualBot ? BotKind::Casual : BotKind::Strong;
    play.candidates = o.candidates;
    play.diamonds = o.diamonds;
    play.maxContinues = o.continues;
    play.seed = o.seedGiven ? o.seed : 0;
    AutoplayResult result = Autoplay(play);
    std::printf("%s\n", result.Json().c_str());
    QuitPath();
    TearDown();
    return result.result == "error" ? 1 : 0;
  }
  if (o.levelGiven && !o.driver) {
    // A level's opening board: through the start scene, as a player's start would.
    engine::SceneManager::LoadScene(SceneIndex::kStart);
    Driver::StepFrame();
    GameControllValues::levelPlaying = o.level;
    engine::SceneManager::LoadScene(SceneIndex::kLevel);
  } else {
    engine::SceneManager::LoadScene(o.scene);
  }
  if (o.driver) {
    rc = Driver::Run(std::cin, std::cout);
  } else {
    for (int i = 0; i < o.frames && !engine::Engine::quitRequested(); ++i) Driver::StepFrame();
    std::string shotError;
    if (!o.screenshot.empty() && !engine::RenderSystem::SaveScreenshot(o.screenshot, shotError)) {
      std::fprintf(stderr, "brickshot: screenshot failed: %s\n", shotError.c_str());
      rc = 1;
    }
    QuitPath();
  }
  TearDown();
  return rc;
}

}  // namespace app
