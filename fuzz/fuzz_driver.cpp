// The driver's command reader on arbitrary lines, with every built-in command registered and
// a small scene to act on (camera, event system, a canvas with a button, a label, a picture
// and a slider, a play area). One input is a session: its lines, one command each.
//
// Three things are tamed so a run stays a run: frame counts and timeouts are capped (a
// caller asking for a million frames gets them, which is not a hang worth reporting), and a
// screenshot always goes to this fuzzer's own folder, never to a path from the input.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/AudioCommands.h"
#include "app/Driver.h"
#include "app/StateCommands.h"
#include "common/GameShapes.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr int kMaxFrames = 20;
constexpr double kMaxTimeout = 0.25;
constexpr int kMaxLines = 24;

const fs::path& Dir() {
  static const fs::path dir =
      fs::temp_directory_path() / ("brickshot-fuzz-driver-" + std::to_string(getpid()));
  return dir;
}

void BuildScene() {
  using namespace engine;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->orthographicSize = 8;
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject::Create("Board")->AddComponent<PointerArea>();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::CanvasScaler>();
  Transform* menu = RectTransform::Create("Menu", canvas->transform(), {}, {1080, 1920})->transform();
  auto* play = RectTransform::Create("Play", menu, {0, 600}, {300, 120});
  play->gameObject()->AddComponent<ui::Image>();
  auto* button = play->gameObject()->AddComponent<ui::Button>();
  button->onClick.AddListener([menu] { menu->gameObject()->SetActive(!menu->gameObject()->activeSelf()); });
  auto* label =
      RectTransform::Create("Label", menu, {0, 800}, {300, 100})->gameObject()->AddComponent<ui::Text>();
  label->text = "Level 1";
  auto* badge =
      RectTransform::Create("Badge", menu, {400, 800}, {100, 100})->gameObject()->AddComponent<ui::Image>();
  badge->sprite = Sprite::Create(GameShapes::Star);
  RectTransform::Create("Aim", menu, {0, -800}, {600, 40})->gameObject()->AddComponent<ui::Slider>();
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Log::SetEcho(false);
  engine::Application::ForceReachability(0);
  engine::SceneManager::Clear();
  engine::SceneManager::Register(0, "Small", BuildScene);
  engine::SceneManager::Register(1, "Empty", [] {});
  app::Driver::RegisterBuiltins();
  app::RegisterAudioCommands();
  app::RegisterStateCommands();
  app::Driver::SetFrameStepper([] { engine::Engine::Step(1.f / 60.f); });
}

// The line as the driver gets it, unless it asks for more time than a fuzz run has.
std::string Tame(const std::string& line) {
  json cmd = json::parse(line, nullptr, false);
  if (cmd.is_discarded() || !cmd.is_object()) return line;
  bool changed = false;
  if (auto f = cmd.find("frames"); f != cmd.end() && f->is_number() && !(f->get<double>() <= kMaxFrames)) {
    *f = kMaxFrames;
    changed = true;
  }
  if (auto t = cmd.find("timeout"); t != cmd.end() && t->is_number() && !(t->get<double>() <= kMaxTimeout)) {
    *t = kMaxTimeout;
    changed = true;
  } else if (t == cmd.end() && cmd.value("cmd", json()) == "wait") {
    cmd["timeout"] = kMaxTimeout;  // the default is ten seconds of frames
    changed = true;
  }
  if (auto c = cmd.find("cmd"); c != cmd.end() && *c == "screenshot" && cmd.contains("file")) {
    cmd["file"] = (Dir() / "shot.png").string();
    changed = true;
  }
  if (!changed) return line;
  return cmd.dump(-1, ' ', false, json::error_handler_t::replace);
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
  fs::create_directories(Dir());
  engine::Paths::SetDataDir(Dir().string());
  engine::Log::Clear();
  engine::Random::InitState(3);
  engine::SceneManager::LoadScene(0);

  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (int n = 0; n < kMaxLines && !rest.empty(); ++n) {
    const size_t lf = rest.find('\n');
    const std::string line(rest.substr(0, lf));
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    const std::string reply = app::Driver::HandleLine(Tame(line));
    // One line of JSON out for every line in, whatever came in.
    const json r = json::parse(reply, nullptr, false);
    if (r.is_discarded() || !r.is_object() || !r.contains("ok") || !r["ok"].is_boolean() ||
        reply.find('\n') != std::string::npos)
      __builtin_trap();
  }
  engine::Engine::ResetRun();
  engine::PrefsDatabase::Close();
  engine::RenderSystem::Shutdown();
  return 0;
}
