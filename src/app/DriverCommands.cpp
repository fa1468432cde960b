// The driver's built-in commands: frames, fields, operations, the hierarchy, the stores,
// the log and analytics, the finger and keys, screenshots.
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/Driver.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/ValueJson.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/Analytics.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace app {
namespace {
using nlohmann::json;
using engine::Value;

const json& Need(const json& c, const char* key) {
  auto it = c.find(key);
  if (it == c.end()) throw DriverError(std::string("missing \"") + key + "\"");
  return *it;
}
std::string NeedString(const json& c, const char* key) {
  const json& v = Need(c, key);
  if (!v.is_string()) throw DriverError(std::string("\"") + key + "\" must be a string");
  return v.get<std::string>();
}

struct FieldRef {
  engine::ClassInfo* cls;
  std::string member;
};
FieldRef SplitName(const std::string& full) {
  auto dot = full.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == full.size())
    throw DriverError("expected \"Class.name\", got \"" + full + "\"");
  std::string cls = full.substr(0, dot);
  engine::ClassInfo* info = engine::Reflection::Find(cls);
  if (!info) throw DriverError("unknown class: " + cls);
  return {info, full.substr(dot + 1)};
}
engine::Behaviour* InstanceOf(engine::ClassInfo* cls, bool classWide) {
  if (classWide) return nullptr;
  engine::Behaviour* b = cls->instance ? cls->instance() : nullptr;
  if (!b) throw DriverError("no live instance of " + cls->name);
  return b;
}

Value ReadField(const std::string& full) {
  FieldRef r = SplitName(full);
  auto it = r.cls->fields.find(r.member);
  if (it == r.cls->fields.end()) throw DriverError("unknown field: " + full);
  return it->second.get(InstanceOf(r.cls, it->second.classWide));
}

// A JSON whole number that an int holds as it is (get<int>() would wrap it).
bool FitsInt(const json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
  return v.is_number_integer() && v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
}

json Node(engine::GameObject* g) {
  auto p = g->transform()->position();
  json children = json::array();
  for (engine::Transform* c : g->transform()->children())
    if (!c->gameObject()->destroyed()) children.push_back(Node(c->gameObject()));
  return {{"name", g->name()},
          {"active", g->activeInHierarchy()},
          {"position", {p.x, p.y}},
          {"children", std::move(children)}};
}

json PrefValue(const engine::PrefEntry& e) {
  return std::visit(
      [](const auto& v) -> json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, engine::Color32>) return {v.r, v.g, v.b, v.a};
        else return v;
      },
      e.value);
}

void Step(const json& c, json& reply) {
  int frames = 1;
  if (auto it = c.find("frames"); it != c.end()) {
    if (!it->is_number_integer() || !FitsInt(*it) || it->get<int>() < 0)
      throw DriverError("\"frames\" must be a whole number >= 0");
    frames = it->get<int>();
  }
  for (int i = 0; i < frames && !engine::Engine::quitRequested(); ++i) Driver::StepFrame();
  reply["frame"] = engine::Time::frameCount;
  reply["time"] = engine::ToJson(Value(engine::Time::time));
}

void Get(const json& c, json& reply) { reply["value"] = engine::ToJson(ReadField(NeedString(c, "field"))); }

void Set(const json& c, json& reply) {
  std::string full = NeedString(c, "field");
  FieldRef r = SplitName(full);
  auto it = r.cls->fields.find(r.member);
  if (it == r.cls->fields.end()) throw DriverError("unknown field: " + full);
  if (!it->second.set) throw DriverError("field " + full + " cannot be set");
  if (!it->second.set(InstanceOf(r.cls, it->second.classWide), engine::FromJson(Need(c, "value"))))
    throw DriverError("value does not fit the field " + full);
  (void)reply;
}

void Call(const json& c, json& reply) {
  std::string full = NeedString(c, "op");
  FieldRef r = SplitName(full);
  auto it = r.cls->ops.find(r.member);
  if (it == r.cls->ops.end()) throw DriverError("unknown operation: " + full);
  std::vector<Value> args;
  if (auto a = c.find("args"); a != c.end()) {
    if (!a->is_array()) throw DriverError("\"args\" must be an array");
    for (auto& x : *a) args.push_back(engine::FromJson(x));
  }
  if (static_cast<int>(args.size()) != it->second.arity)
    throw DriverError(full + " takes " + std::to_string(it->second.arity) + " argument(s), got " +
                      std::to_string(args.size()));
  bool ok = true;
  Value v = it->second.call(InstanceOf(r.cls, it->second.classWide), args, ok);
  if (!ok) throw DriverError("arguments do not fit " + full);
  if (!v.isNull()) reply["value"] = engine::ToJson(v);
}

void Wait(const json& c, json& reply) {
  std::string field = NeedString(c, "field");
  Value want = engine::FromJson(Need(c, "equals"));
  double timeout = 10;
  if (auto t = c.find("timeout"); t != c.end()) {
    if (!t->is_number() || t->get<double>() < 0) throw DriverError("\"timeout\" must be a number of seconds >= 0");
    timeout = t->get<double>();
  }
  const int64_t maxFrames = static_cast<int64_t>(std::ceil(timeout * 60.0));
  for (int64_t i = 0;; ++i) {
    Value now;
    try {
      now = ReadField(field);
    } catch (const DriverError&) {
      if (i >= maxFrames) throw;  // e.g. the instance appears only after a scene load
    }
    if (now == want) {
      reply["value"] = engine::ToJson(now);
      reply["frame"] = engine::Time::frameCount;
      return;
    }
    if (i >= maxFrames || engine::Engine::quitRequested()) throw DriverError("timeout");
    Driver::StepFrame();
  }
}

void Tree(const json& c, json& reply) {
  if (auto p = c.find("path"); p != c.end()) {
    if (!p->is_string()) throw DriverError("\"path\" must be a string");
    engine::GameObject* g = engine::GameObject::FindByPath(p->get<std::string>());
    if (!g) throw DriverError("no object at " + p->get<std::string>());
    reply["tree"] = Node(g);
    return;
  }
  json roots = json::array();
  for (engine::Scene* s : {&engine::SceneManager::DontDestroyOnLoadScene(), &engine::SceneManager::GetActiveScene()})
    for (engine::GameObject* g : s->GetRootGameObjects())
      if (!g->destroyed()) roots.push_back(Node(g));
  reply["tree"] = std::move(roots);
}

void Prefs(const json&, json& reply) {
  json plain = json::object(), obscured = json::object();
  for (auto& e : engine::PrefsDatabase::PlainEntries()) plain[e.key] = PrefValue(e);
  for (auto& e : engine::PrefsDatabase::ObscuredEntries()) obscured[e.key] = PrefValue(e);
  reply["prefs"] = std::move(plain);
  reply["obscured"] = std::move(obscured);
}

void SetPrefs(const json& c, json&) {
  // Run twice, checking only and then writing: a bad entry leaves both stores as they were.
  auto put = [](const json& entries, bool obscured, bool write) {
    if (!entries.is_object()) throw DriverError("prefs must be JSON objects");
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      const std::string& k = it.key();
      const json& v = it.value();
      if (v.is_number_integer()) {
        if (!FitsInt(v)) throw DriverError(v.dump() + " does not fit an int (" + k + ")");
        if (write) obscured ? engine::ObscuredPrefs::SetInt(k, v.get<int>()) : engine::PlayerPrefs::SetInt(k, v.get<int>());
      } else if (v.is_number_float()) {
        if (obscured) throw DriverError("the obscured store holds no floats (" + k + ")");
        if (write) engine::PlayerPrefs::SetFloat(k, v.get<float>());
      } else if (v.is_string()) {
        if (write)
          obscured ? engine::ObscuredPrefs::SetString(k, v.get<std::string>())
                   : engine::PlayerPrefs::SetString(k, v.get<std::string>());
      } else if (v.is_array() && obscured) {
        engine::Color32 col;
        if (!engine::FromValue(engine::FromJson(v), col)) throw DriverError("a colour is [r,g,b,a] bytes (" + k + ")");
        if (write) engine::ObscuredPrefs::SetColor(k, col);
      } else {
        throw DriverError("unsupported value for " + k);
      }
    }
  };
  for (bool write : {false, true}) {
    if (auto p = c.find("prefs"); p != c.end()) put(*p, false, write);
    if (auto o = c.find("obscured"); o != c.end()) put(*o, true, write);
  }
  engine::PlayerPrefs::Save();
}

void LoadScene(const json& c, json&) {
  const json& idx = Need(c, "index");
  if (!idx.is_number_integer()) throw DriverError("\"index\" must be a whole number");
  if (!FitsInt(idx) || idx.get<int>() < 0 || idx.get<int>() >= engine::SceneManager::sceneCountInBuildSettings())
    throw DriverError("no scene with build index " + idx.dump());
  int i = idx.get<int>();
  engine::SceneManager::LoadScene(i);
}

void LogLines(const json&, json& reply) { reply["lines"] = engine::Log::Lines(); }

void Events(const json&, json& reply) {
  json events = json::array();
  for (auto& e : engine::Analytics::Events()) {
    json data = json::object();
    for (auto& [k, v] : e.data) data[k] = engine::ToJson(v);
    events.push_back({{"name", e.name}, {"data", std::move(data)}});
  }
  reply["events"] = std::move(events);
}

void Screenshot(const json& c, json& reply) {
  std::string file = NeedString(c, "file");
  std::string error;
  if (!engine::RenderSystem::SaveScreenshot(file, error)) throw DriverError("screenshot failed: " + error);
  reply["file"] = file;
  reply["width"] = engine::Screen::width();
  reply["height"] = engine::Screen::height();
}

double NeedNumber(const json& c, const char* key) {
  const json& v = Need(c, key);
  if (!v.is_number()) throw DriverError(std::string("\"") + key + "\" must be a number");
  return v.get<double>();
}

json PathOrNull(engine::GameObject* g) { return g ? json(g->Path()) : json(nullptr); }

// A finger at a world point (default) or at screen pixels counted from the top left, as in a
// screenshot ("space":"screen"). It goes through the same routing as a player's finger.
void Pointer(const json& c, json& reply) {
  const std::string phase = NeedString(c, "phase");
  if (phase != "down" && phase != "drag" && phase != "up" && phase != "exit")
    throw DriverError("\"phase\" must be down, drag, up or exit, got " + phase);
  if (!engine::EventSystem::current()) throw DriverError("no live EventSystem: pointer events go nowhere");
  if (phase == "exit" && !c.contains("x")) {
    engine::Input::FeedPointerLeave();
    return;
  }
  std::string space = "world";
  if (auto s = c.find("space"); s != c.end()) {
    if (!s->is_string() || (*s != "world" && *s != "screen"))
      throw DriverError("\"space\" must be world or screen");
    space = s->get<std::string>();
  }
  const double x = NeedNumber(c, "x"), y = NeedNumber(c, "y");
  engine::Vector2 screen;
  if (space == "world") {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) throw DriverError("no camera to place a world point on the screen");
    screen = cam->WorldToScreenPoint({static_cast<float>(x), static_cast<float>(y), 0});
  } else {
    screen = {static_cast<float>(x), static_cast<float>(engine::Screen::height() - y)};
  }
  if (phase == "down")
    engine::Input::FeedPointerDown(screen);
  else if (phase == "drag")
    engine::Input::FeedPointerMove(screen);
  else if (phase == "up")
    engine::Input::FeedPointerUp(screen);
  else
    engine::Input::FeedPointerLeave();
  reply["screen"] = {screen.x, screen.y};
  reply["hit"] = PathOrNull(engine::EventSystem::Raycast(screen).gameObject);
}

void Tap(const json& c, json& reply) {
  const std::string path = NeedString(c, "path");
  engine::GameObject* g = engine::GameObject::FindByPath(path);
  if (!g) throw DriverError("no object at " + path);
  std::string error;
  if (!engine::EventSystem::Tap(g, error)) throw DriverError(error);
  reply["tapped"] = g->Path();
}

// What a player would see of one object: whether it shows (active, and no scale 0 on it or
// above it), its scale and place, and what its label, image and controls hold.
void Ui(const json& c, json& reply) {
  const std::string path = NeedString(c, "path");
  engine::GameObject* g = engine::GameObject::FindByPath(path);
  if (!g) throw DriverError("no object at " + path);
  bool shown = g->activeInHierarchy();
  for (engine::GameObject* o = g; o && shown; o = o->parentObject()) {
    const engine::Vector3 s = o->transform()->localScale();
    shown = s.x != 0 && s.y != 0;
  }
  const engine::Vector3 scale = g->transform()->localScale(), at = g->transform()->localPosition();
  reply["active"] = g->activeInHierarchy();
  reply["shown"] = shown;
  reply["scale"] = {scale.x, scale.y};
  reply["localPosition"] = {at.x, at.y};
  if (auto* t = g->GetComponent<engine::ui::Text>()) reply["text"] = t->text;
  if (auto* i = g->GetComponent<engine::ui::Image>()) {
    reply["sprite"] = i->sprite ? json(i->sprite->name()) : json(nullptr);
    reply["fillAmount"] = engine::ToJson(Value(i->fillAmount));
    const engine::Color32 col = i->color.ToColor32();
    reply["color"] = {col.r, col.g, col.b, col.a};
  }
  if (auto* sel = g->GetComponent<engine::ui::Selectable>()) reply["interactable"] = sel->interactable;
  if (auto* sl = g->GetComponent<engine::ui::Slider>()) reply["value"] = engine::ToJson(Value(sl->value()));
}

// A key pressed and let go before the next frame: it reads as down during that frame.
void Key(const json& c, json&) {
  const std::string name = NeedString(c, "key");
  auto key = engine::Input::KeyFromName(name);
  if (!key) throw DriverError("unknown key: " + name);
  engine::Input::FeedKey(*key, true);
  engine::Input::FeedKey(*key, false);
}

void Quit(const json&, json&) {}  // the quit path runs after the handler (Driver::HandleLine)

}  // namespace

void Driver::RegisterBuiltins() {
  Register("step", Step);
  Register("get", Get);
  Register("set", Set);
  Register("call", Call);
  Register("wait", Wait);
  Register("tree", Tree);
  Register("prefs", Prefs);
  Register("set_prefs", SetPrefs);
  Register("load_scene", LoadScene);
  Register("log", LogLines);
  Register("events", Events);
  Register("screenshot", Screenshot);
  Register("pointer", Pointer);
  Register("tap", Tap);
  Register("key", Key);
  Register("ui", Ui);
  Register("quit", Quit);
}

}  // namespace app
