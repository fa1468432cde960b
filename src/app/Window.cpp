#include "app/Window.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/Driver.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DesktopAds.h"
#include "platform/window/GameWindow.h"

namespace app {
namespace {
constexpr double kFrame = 1.0 / 60.0;

bool SaveWindowFrame(engine::GameWindow& w, const std::string& file) {
  engine::Image img;
  std::string error;
  if (!w.device().ReadPixels(img) || !engine::ImageFile::SavePng(img, file, error)) {
    std::fprintf(stderr, "brickshot: screenshot failed: %s\n",
                 error.empty() ? "cannot read the window" : error.c_str());
    return false;
  }
  return true;
}
}  // namespace

int RunWindow(const Options& o, const std::function<void()>& quitPath) {
  std::string error;
  engine::GameWindow::Settings settings;
  if (o.windowSizeGiven()) {
    // Exactly the asked screen, so every aspect can be looked at: not shrunk to the display,
    // and never switched to full screen.
    settings.width = o.windowWidth;
    settings.height = o.windowHeight;
    settings.fitToDisplay = false;
  }
  if (!o.driver) engine::Audio::PrepareMixer();  // loads while the window opens
  std::unique_ptr<engine::GameWindow> window = engine::GameWindow::Open(settings, error);
  if (!window) {
    std::fprintf(stderr, "brickshot: cannot open a window (%s); try --headless\n", error.c_str());
    engine::Audio::Shutdown();
    return 1;
  }
  engine::GameWindow& w = *window;
  engine::RenderSystem::SetDevice(&w.device());
  // A player at a window hears the game, can follow its links and sees its ads; driver runs
  // stay quiet and keep the scripted ad SDKs.
  if (!o.driver) {
    engine::Audio::UseMixer();  // falls back to silence, with a log line, without a device
    engine::Application::SetOpenForReal(true);
    engine::DesktopAds::Install();
  }
  int rc = 0;

  if (o.driver) {
    // The driver runs the frames; the window shows each one.
    Driver::SetFrameStepper([&w] {
      w.PumpEvents();
      engine::Engine::Step(static_cast<float>(kFrame));
      w.Present();
    });
    engine::SceneManager::LoadScene(o.scene);
    rc = Driver::Run(std::cin, std::cout);
  } else {
    engine::SceneManager::LoadScene(o.scene);
    const bool followFullScreen =
        !o.windowSizeGiven() && engine::Application::platform() == engine::RuntimePlatform::Android;
    const int shotFrame = o.screenshot.empty() ? -1 : std::max(o.frames, 1);
    int frame = 0;
    double last = engine::GameWindow::Seconds();
    while (w.PumpEvents() && !engine::Engine::quitRequested()) {
      // On a phone the game asks for the whole screen; a desktop window keeps its size (F11
      // switches), and so does a window whose size was asked for.
      if (followFullScreen) w.SetFullScreen(engine::Application::fullScreen());
      const double start = engine::GameWindow::Seconds();
      const float dt = std::clamp(static_cast<float>(start - last), 0.f, kLongestFrame);
      last = start;
      engine::Engine::Step(dt);  // draws into the window at its end
      if (++frame == shotFrame) {
        if (!SaveWindowFrame(w, o.screenshot)) rc = 1;
        w.RequestClose();
      }
      w.Present();
      if (!w.pacedByDisplay()) engine::GameWindow::SleepUntil(start + kFrame);
    }
    quitPath();
  }
  // The scene's objects go first, before the devices they draw and play on.
  engine::Engine::ResetRun();
  engine::RenderSystem::Shutdown();
  engine::Audio::Shutdown();
  window.reset();
  return rc;
}

}  // namespace app
