// The driver's built-in commands: frames, fields, operations, the hierarchy, the stores,
// the log and analytics, the finger and keys, screenshots.
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/Driver.h"
#include "common/DataString.h"
#include "common/Wallet.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/Analytics.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace app {
namespace {
using engine::Value;
using Object = Value::Object;

// Null means the key is absent; a key given as JSON null returns a pointer to a null Value. The
// pointer leads into the command object and must not outlive it.
const Value* Find(const Object& c, const char* key) {
  auto it = c.find(key);
  return it == c.end() ? nullptr : &it->second;
}
// For required keys. The DriverError ends the handler and HandleLine turns it into the reply, so
// callers need no check of their own.
const Value& Need(const Object& c, const char* key) {
  const Value* v = Find(c, key);
  if (!v) throw DriverError(std::string("missing \"") + key + "\"");
  return *v;
}
std::string NeedString(const Object& c, const char* key) {
  const Value& v = Need(c, key);
  if (!v.isString()) throw DriverError(std::string("\"") + key + "\" must be a string");
  return v.asString();
}
// One command runs at most this many frames (about 28 minutes of game time), so a client
// waits for an answer minutes at most, never hours.
constexpr int kMaxFrames = 100000;
constexpr double kMaxWaitSeconds = 3600;
// Farther than any screen or board reaches, yet well inside a float.
constexpr double kMaxCoordinate = 100000;

double NeedNumber(const Object& c, const char* key) {
  const Value& v = Need(c, key);
  if (!v.isNumber()) throw DriverError(std::string("\"") + key + "\" must be a number");
  return v.asDouble();
}
// The range is checked on the double, before Pointer narrows it to float; exactly 100000 still
// passes.
double NeedCoordinate(const Object& c, const char* key) {
  const double d = NeedNumber(c, key);
  if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate)
    throw DriverError(std::string("\"") + key + "\" must be a finite number from -100000 to 100000");
  return d;
}

// Replies have always carried these floats widened to double digit for digit, not rounded to
// float precision as Value(float) does: keep them so.
Value Wide(float f) { return Value(static_cast<double>(f)); }
Value Pair(float x, float y) { return Value(Value::List{Wide(x), Wide(y)}); }
// The same [r,g,b,a] form that SetPrefs reads, so a colour from a prefs reply can be sent back
// unchanged.
Value Bytes(engine::Color32 c) { return Value(Value::List{int(c.r), int(c.g), int(c.b), int(c.a)}); }

// A "Class.name" taken apart. SplitName never leaves cls null, but it does not look member up, so
// each caller checks it against the class's fields or ops.
struct FieldRef {
  engine::ClassInfo* cls;
  std::string member;
};
// Splits at the first dot: "A.b.c" gives class A and member "b.c". A name with nothing before or
// after the dot, such as ".b" or "A.", is refused before the class is looked up.
FieldRef SplitName(const std::string& full) {
  auto dot = full.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == full.size())
    throw DriverError("expected \"Class.name\", got \"" + full + "\"");
  std::string cls = full.substr(0, dot);
  engine::ClassInfo* info = engine::Reflection::Find(cls);
  if (!info) throw DriverError("unknown class: " + cls);
  return {info, full.substr(dot + 1)};
}
// Class-wide members need no object, so they get null and work with no instance alive; for the
// others a missing instance is an error.
engine::Behaviour* InstanceOf(engine::ClassInfo* cls, bool classWide) {
  if (classWide) return nullptr;
  // A class without a class-wide instance is reached through its first live object.
  engine::Behaviour* b = engine::Reflection::Resolve(*cls);
  if (!b) throw DriverError("no live instance of " + cls->name);
  return b;
}

// Shared by get and wait. The instance is resolved again on each call, so a repeated read follows
// an object that a scene load has replaced.
Value ReadField(const std::string& full) {
  FieldRef r = SplitName(full);
  auto it = r.cls->fields.find(r.member);
  if (it == r.cls->fields.end()) throw DriverError("unknown field: " + full);
  return it->second.get(InstanceOf(r.cls, it->second.classWide));
}

// A JSON whole number. Those that int64 cannot hold arrive as doubles, and a double that large
// has no fraction.
bool IsWhole(const Value& v) { return v.isInt() || (v.isNumber() && std::fabs(v.asDouble()) >= 0x1p63); }
// A JSON whole number that an int holds as it is.
bool FitsInt(const Value& v) { return v.isInt() && v.asInt() >= INT_MIN && v.asInt() <= INT_MAX; }

// Calls itself for each child, so the reply nests as deep as the hierarchy. Children marked
// destroyed but still in the list are left out.
Value Node(engine::GameObject* g) {
  auto p = g->transform()->position();
  Value::List children;
  for (engine::Transform* c : g->transform()->children())
    if (!c->gameObject()->destroyed()) children.push_back(Node(c->gameObject()));
  Object node;
  node["name"] = g->name();
  node["active"] = g->activeInHierarchy();
  node["position"] = Pair(p.x, p.y);
  node["children"] = std::move(children);
  return node;
}

// The stored type decides the JSON form: a colour becomes four bytes, a float goes through Wide,
// and the other types use Value's own conversion.
Value PrefValue(const engine::PrefEntry& e) {
  return std::visit(
      [](const auto& v) -> Value {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, engine::Color32>)
          return Bytes(v);
        else if constexpr (std::is_same_v<T, float>)
          return Wide(v);
        else
          return Value(v);
      },
      e.value);
}

// Runs one frame by default. With "frames":0 nothing runs and the reply only tells the present
// frame and time.
void Step(const Object& c, Object& reply) {
  int frames = 1;
  if (const Value* f = Find(c, "frames")) {
    if (!FitsInt(*f) || f->asInt() < 0 || f->asInt() > kMaxFrames)
      throw DriverError("\"frames\" must be a whole number from 0 to 100000");
    frames = static_cast<int>(f->asInt());
  }
  // Stops early once the game asks to quit, so fewer frames may run than were asked for; the
  // reply's frame number shows how far it got.
  for (int i = 0; i < frames && !engine::Engine::quitRequested(); ++i) Driver::StepFrame();
  reply["frame"] = engine::Time::frameCount;
  reply["time"] = Value(engine::Time::time);
}

void Get(const Object& c, Object& reply) { reply["value"] = ReadField(NeedString(c, "field")); }

void Set(const Object& c, Object& reply) {
  std::string full = NeedString(c, "field");
  FieldRef r = SplitName(full);
  auto it = r.cls->fields.find(r.member);
  if (it == r.cls->fields.end()) throw DriverError("unknown field: " + full);
  if (!it->second.set) throw DriverError("field " + full + " cannot be set");
  if (!it->second.set(InstanceOf(r.cls, it->second.classWide), Need(c, "value")))
    throw DriverError("value does not fit the field " + full);
  (void)reply;
}

void Call(const Object& c, Object& reply) {
  std::string full = NeedString(c, "op");
  FieldRef r = SplitName(full);
  auto it = r.cls->ops.find(r.member);
  if (it == r.cls->ops.end()) throw DriverError("unknown operation: " + full);
  std::vector<Value> args;
  if (const Value* a = Find(c, "args")) {
    if (!a->isList()) throw DriverError("\"args\" must be an array");
    args = a->asList();
  }
  // Only the count is checked here. Whether the values suit the operation is for the operation to
  // say, through ok, which starts as true.
  if (static_cast<int>(args.size()) != it->second.arity)
    throw DriverError(full + " takes " + std::to_string(it->second.arity) + " argument(s), got " +
                      std::to_string(args.size()));
  bool ok = true;
  Value v = it->second.call(InstanceOf(r.cls, it->second.classWide), args, ok);
  if (!ok) throw DriverError("arguments do not fit " + full);
  // An operation that yields null leaves "value" out of the reply, unlike get, which puts a null
  // there.
  if (!v.isNull()) reply["value"] = std::move(v);
}

// Reads first and steps after, so a field that already matches answers without running a frame.
// With "timeout":0 there is one read and no frame; with 0.5 there are up to 30 frames and 31
// reads.
void Wait(const Object& c, Object& reply) {
  std::string field = NeedString(c, "field");
  const Value& want = Need(c, "equals");
  double timeout = 10;
  if (const Value* t = Find(c, "timeout")) {
    if (!t->isNumber() || !(t->asDouble() >= 0 && t->asDouble() <= kMaxWaitSeconds))
      throw DriverError("\"timeout\" must be a number of seconds from 0 to 3600");
    timeout = t->asDouble();
  }
  // Rounded up, so a short positive timeout still allows a frame: 0.01 * 60 = 0.6, which becomes
  // 1.
  const int64_t maxFrames = static_cast<int64_t>(std::ceil(timeout * 60.0));
  for (int64_t i = 0;; ++i) {
    Value now;
    try {
      now = ReadField(field);
    } catch (const DriverError&) {
      // Before the last read a failure counts as "not there yet". A misspelt field name therefore
      // also waits through the timeout before it is reported.
      if (i >= maxFrames) throw;  // e.g. the instance appears only after a scene load
    }
    if (now == want) {
      reply["value"] = std::move(now);
      reply["frame"] = engine::Time::frameCount;
      return;
    }
    if (i >= maxFrames || engine::Engine::quitRequested()) throw DriverError("timeout");
    Driver::StepFrame();
  }
}

// With "path" the reply's tree is one node. Without it, it is a list of root nodes: the objects
// kept across scene loads first, then those of the active scene.
void Tree(const Object& c, Object& reply) {
  if (const Value* p = Find(c, "path")) {
    if (!p->isString()) throw DriverError("\"path\" must be a string");
    engine::GameObject* g = engine::GameObject::FindByPath(p->asString());
    if (!g) throw DriverError("no object at " + p->asString());
    reply["tree"] = Node(g);
    return;
  }
  Value::List roots;
  for (engine::Scene* s :
       {&engine::SceneManager::DontDestroyOnLoadScene(), &engine::SceneManager::GetActiveScene()})
    for (engine::GameObject* g : s->GetRootGameObjects())
      if (!g->destroyed()) roots.push_back(Node(g));
  reply["tree"] = std::move(roots);
}

void Prefs(const Object&, Object& reply) {
  Object plain, obscured;
  for (auto& e : engine::PrefsDatabase::PlainEntries()) plain[e.key] = PrefValue(e);
  for (auto& e : engine::PrefsDatabase::ObscuredEntries()) obscured[e.key] = PrefValue(e);
  reply["prefs"] = std::move(plain);
  reply["obscured"] = std::move(obscured);
}

void SetPrefs(const Object& c, Object&) {
  // Run twice, checking only and then writing: a bad entry leaves both stores as they were.
  auto put = [](const Value& entries, bool obscured, bool write) {
    if (!entries.isObject()) throw DriverError("prefs must be JSON objects");
    for (const auto& [k, v] : entries.asObject()) {
      if (IsWhole(v)) {
        if (!FitsInt(v)) throw DriverError(engine::DumpJson(v) + " does not fit an int (" + k + ")");
        const int i = static_cast<int>(v.asInt());
        if (write) obscured ? engine::ObscuredPrefs::SetInt(k, i) : engine::PlayerPrefs::SetInt(k, i);
      } else if (v.isNumber()) {
        if (obscured) throw DriverError("the obscured store holds no floats (" + k + ")");
        float f = 0;
        if (!engine::FromValue(v, f))
          throw DriverError(engine::DumpJson(v) + " does not fit a float (" + k + ")");
        if (write) engine::PlayerPrefs::SetFloat(k, f);
      } else if (v.isString()) {
        if (write)
          obscured ? engine::ObscuredPrefs::SetString(k, v.asString())
                   : engine::PlayerPrefs::SetString(k, v.asString());
      } else if (v.isList() && obscured) {
        engine::Color32 col;
        if (!engine::FromValue(v, col)) throw DriverError("a colour is [r,g,b,a] bytes (" + k + ")");
        if (write) engine::ObscuredPrefs::SetColor(k, col);
      } else {
        throw DriverError("unsupported value for " + k);
      }
    }
  };
  for (bool write : {false, true}) {
    if (const Value* p = Find(c, "prefs")) put(*p, false, write);
    if (const Value* o = Find(c, "obscured")) put(*o, true, write);
  }
  std::string problem;
  const bool saved = engine::PrefsDatabase::SaveNow(problem);
  // A balance set from outside shows on every balance label at once, as the wallet's own changes do.
  const Value* o = Find(c, "obscured");
  if (o && o->asObject().count(DataString::diamonds)) Wallet::changed.Invoke(Wallet::Balance());
  if (!saved)
    throw DriverError("written but not saved: " + problem + " (the values hold until the game ends)");
}

void LoadScene(const Object& c, Object&) {
  const Value& idx = Need(c, "index");
  // Two checks for two messages: 1.5 is not a whole number, while 1e30 is one and is answered as a
  // scene that does not exist.
  if (!IsWhole(idx)) throw DriverError("\"index\" must be a whole number");
  if (!FitsInt(idx) || idx.asInt() < 0 || idx.asInt() >= engine::SceneManager::sceneCountInBuildSettings())
    throw DriverError("no scene with build index " + engine::DumpJson(idx));
  // Only asked for here; the load happens when HandleLine's frame scope closes, before the reply
  // is sent.
  engine::SceneManager::LoadScene(static_cast<int>(idx.asInt()));
}

void LogLines(const Object&, Object& reply) { reply["lines"] = engine::ToValue(engine::Log::Lines()); }

void Events(const Object&, Object& reply) {
  Value::List events;
  for (auto& e : engine::Analytics::Events()) {
    Object event;
    event["name"] = e.name;
    event["data"] = Object(e.data.begin(), e.data.end());
    events.emplace_back(std::move(event));
  }
  reply["events"] = std::move(events);
}

void Screenshot(const Object& c, Object& reply) {
  std::string file = NeedString(c, "file");
  std::string error;
  if (!engine::RenderSystem::SaveScreenshot(file, error)) throw DriverError("screenshot failed: " + error);
  reply["file"] = file;
  reply["width"] = engine::Screen::width();
  reply["height"] = engine::Screen::height();
}

Value PathOrNull(engine::GameObject* g) { return g ? Value(g->Path()) : Value(); }

// A finger at a world point (default) or at screen pixels counted from the top left, as in a
// screenshot ("space":"screen"). It goes through the same routing as a player's finger.
void Pointer(const Object& c, Object& reply) {
  const std::string phase = NeedString(c, "phase");
  if (phase != "down" && phase != "drag" && phase != "up" && phase != "exit")
    throw DriverError("\"phase\" must be down, drag, up or exit, got " + phase);
  // Checked before anything is fed, so the client gets an error instead of an "ok" for an event
  // that reaches nobody.
  if (!engine::EventSystem::current()) throw DriverError("no live EventSystem: pointer events go nowhere");
  // An exit needs no point. Given an x it needs a y as well, but the point then serves only the
  // reply, as FeedPointerLeave takes none.
  if (phase == "exit" && !Find(c, "x")) {
    engine::Input::FeedPointerLeave();
    return;
  }
  std::string space = "world";
  if (const Value* s = Find(c, "space")) {
    if (!s->isString() || (s->asString() != "world" && s->asString() != "screen"))
      throw DriverError("\"space\" must be world or screen");
    space = s->asString();
  }
  const double x = NeedCoordinate(c, "x"), y = NeedCoordinate(c, "y");
  engine::Vector2 screen;
  if (space == "world") {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) throw DriverError("no camera to place a world point on the screen");
    screen = cam->WorldToScreenPoint({static_cast<float>(x), static_cast<float>(y), 0});
  } else {
    // The engine counts y from the bottom, the client from the top: on a screen 800 high, y 100
    // becomes 700, and the reply turns 700 back into 100.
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
  // Counted from the top left, as the command's own screen points and screenshots are.
  reply["screen"] = Pair(screen.x, static_cast<float>(engine::Screen::height()) - screen.y);
  reply["hit"] = PathOrNull(engine::EventSystem::Raycast(screen).gameObject);
}

void Tap(const Object& c, Object& reply) {
  const std::string path = NeedString(c, "path");
  engine::GameObject* g = engine::GameObject::FindByPath(path);
  if (!g) throw DriverError("no object at " + path);
  std::string error;
  if (!engine::EventSystem::Tap(g, error)) throw DriverError(error);
  reply["tapped"] = g->Path();
}

// What a player would see of one object: whether it shows (active, and no scale 0 on it or
// above it), its scale and place, and what its label, image and controls hold.
void Ui(const Object& c, Object& reply) {
  const std::string path = NeedString(c, "path");
  engine::GameObject* g = engine::GameObject::FindByPath(path);
  if (!g) throw DriverError("no object at " + path);
  bool shown = g->activeInHierarchy();
  // Climbs towards the root and stops at the first zero scale; z is not looked at. A child at
  // scale 1 under a parent at scale 0 thus reports active true, shown false and scale [1,1].
  for (engine::GameObject* o = g; o && shown; o = o->parentObject()) {
    const engine::Vector3 s = o->transform()->localScale();
    shown = s.x != 0 && s.y != 0;
  }
  const engine::Vector3 scale = g->transform()->localScale(), at = g->transform()->localPosition();
  reply["active"] = g->activeInHierarchy();
  reply["shown"] = shown;
  reply["scale"] = Pair(scale.x, scale.y);
  reply["localPosition"] = Pair(at.x, at.y);
  // Each component adds its keys only when it is present, so a missing key tells the client that
  // the object has no such component.
  if (auto* t = g->GetComponent<engine::ui::Text>()) reply["text"] = t->text;
  if (auto* i = g->GetComponent<engine::ui::Image>()) {
    reply["sprite"] = i->sprite ? Value(i->sprite->name()) : Value();
    reply["fillAmount"] = Value(i->fillAmount);
    reply["color"] = Bytes(i->color.ToColor32());
  }
  if (auto* sel = g->GetComponent<engine::ui::Selectable>()) reply["interactable"] = sel->interactable;
  if (auto* sl = g->GetComponent<engine::ui::Slider>()) reply["value"] = Value(sl->value());
}

// A key pressed and let go before the next frame: it reads as down during that frame.
void Key(const Object& c, Object&) {
  const std::string name = NeedString(c, "key");
  auto key = engine::Input::KeyFromName(name);
  if (!key) throw DriverError("unknown key: " + name);
  // Both events are fed with no frame between them; the client has to step a frame for the game to
  // see the key.
  engine::Input::FeedKey(*key, true);
  engine::Input::FeedKey(*key, false);
}

bool NeedBool(const Object& c, const char* key) {
  const Value& v = Need(c, key);
  if (!v.isBool()) throw DriverError(std::string("\"") + key + "\" must be true or false");
  return v.asBool();
}

// The app losing or getting back the focus, and going to the background or coming back, as
// the platform reports them: every behaviour hears it, and the stores save on the way out.
void Focus(const Object& c, Object&) { engine::Engine::SendApplicationFocus(NeedBool(c, "value")); }
void Pause(const Object& c, Object&) { engine::Engine::SendApplicationPause(NeedBool(c, "value")); }

// Registered even though it does nothing, because HandleLine refuses a name without a handler
// before it gets to the quit path.
void Quit(const Object&, Object&) {}  // the quit path runs after the handler (Driver::HandleLine)

}  // namespace

// These are the names clients send. Register overwrites an earlier handler of the same name, so a
// command registered later under one of them takes its place.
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
  Register("focus", Focus);
  Register("pause", Pause);
  Register("quit", Quit);
}

}  // namespace app
