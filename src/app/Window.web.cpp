/*
 * Runs the game on a browser page, where the page calls for each frame instead of a loop here.
 * RunWindow opens the canvas, sets up devices, hosts and commands, loads the scene, hands over its
 * callbacks and returns. From then on Frame steps and presents the game, AnswerPage replies to the
 * page's questions, and End closes the run once. They share the one Page object, which has to
 * outlive RunWindow.
 */
#include "app/Window.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Driver.h"
#include "app/MenuCommands.h"
#include "app/OnlineState.h"
#include "app/StateCommands.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DesktopAds.h"
#include "platform/window/BrowserPage.h"
#include "platform/window/GameWindow.h"

namespace app {
namespace {
// The game's own server serves the page, so the page's origin is every host of the game.
constexpr const char* kServerHosts[] = {"timeServiceHost", "crossPromotionHost", "remoteConfigHost",
                                        "gamesServiceHost"};
// What the page may ask the game: reading, never playing or writing.
constexpr const char* kPageQueries[] = {"get", "state", "log", "ui"};

// The list is checked before the driver sees the line, because the driver also knows commands that
// act, such as `scroll`. Text that is not JSON, not an object, or has no string `cmd` gets the
// same refusal as an unlisted command.
std::string AnswerPage(const std::string& line) {
  const auto command = engine::ParseJson(line);
  bool allowed = false;
  if (command && command->isObject()) {
    const auto& o = command->asObject();
    const auto cmd = o.find("cmd");
    for (const char* q : kPageQueries)
      allowed = allowed || (cmd != o.end() && cmd->second.isString() && cmd->second.asString() == q);
  }
  if (!allowed) return R"({"ok":false,"error":"the page may ask get, state, log and ui only"})";
  return Driver::HandleLine(line);
}

struct Page {
  std::unique_ptr<engine::GameWindow> window;
  std::function<void()> quitPath;
  bool shown = false;
  bool ended = false;
};
// Built on first use and kept until the program ends, so callbacks that arrive after RunWindow has
// returned still find it.
Page& P() {
  static Page p;
  return p;
}

// The player closed or left the page: the game's closing checks, then everything saved.
void End() {
  // Both a frame and the page's leave event can get here. `ended` is set before quitPath runs, so
  // a second call, even one made from inside quitPath, does nothing.
  Page& p = P();
  if (p.ended) return;
  p.ended = true;
  if (p.quitPath) p.quitPath();
}

bool Frame(double seconds) {
  Page& p = P();
  // `ended` is tested first, so once the run is over no more events are pumped and no frame is
  // stepped.
  if (p.ended || !p.window->PumpEvents() || engine::Engine::quitRequested()) {
    End();
    return false;
  }
  // A gap of 3 s becomes a step of 0.25 s, and a negative time becomes 0.
  engine::Engine::Step(std::clamp(static_cast<float>(seconds), 0.f, kLongestFrame));
  p.window->Present();
  // Comes after Present, so the page is told only when the first picture has been presented, and
  // just once.
  if (!p.shown) engine::BrowserPage::Shown();
  p.shown = true;
  return true;
}
}  // namespace

int RunWindow(const Options& o, const std::function<void()>& quitPath) {
  std::string error;
  engine::GameWindow::Settings settings;
  settings.resizable = false;  // the page fits the canvas itself
  settings.fitToDisplay = false;
  settings.lifeCycleFromWindow = false;
  Page& p = P();
  p.window = engine::GameWindow::Open(settings, error);
  if (!p.window) {
    std::fprintf(stderr, "brickshot: cannot draw on the page (%s)\n", error.c_str());
    return 1;
  }
  // Stored as a copy: the caller's function may be gone by the time the page is left.
  p.quitPath = quitPath;
  engine::BrowserPage::Attach(*p.window);
  engine::RenderSystem::SetDevice(&p.window->device());
  engine::Audio::UseMixer();
  engine::Application::SetOpenForReal(true);
  engine::DesktopAds::Install();
  const std::string origin = engine::BrowserPage::Origin();
  // Set before the scene loads, so its objects find the page's origin when they ask for a host.
  for (const char* key : kServerHosts) engine::Settings::SetString(key, origin);
  // The commands are registered before queries are accepted, so an early question from the page
  // already finds its handler.
  Driver::RegisterBuiltins();
  RegisterStateCommands();
  RegisterMenuCommands();
  RegisterOnlineCommands();
  engine::BrowserPage::AnswerQueries(AnswerPage);
  engine::BrowserPage::OnLeave(End);
  engine::SceneManager::LoadScene(o.scene);
  engine::BrowserPage::RunFrames(Frame);
  return 0;
}

}  // namespace app
