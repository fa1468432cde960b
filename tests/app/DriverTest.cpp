/*
 * Sends raw command lines to the driver and checks the JSON replies together with what changed in
 * the game objects and in the stored preferences. Two small behaviours are registered for
 * reflection before the tests start: one is reached through a class-wide instance pointer, the
 * other by searching the scene. The fixture resets the engine, points the data folder at a
 * temporary one, loads a scene with a single object and gives the driver its commands and frame
 * stepper; only then can a line be sent. Closing the preferences database in the middle of a test
 * makes the next read come from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"

using nlohmann::json;

namespace {
// Offers one member for each thing the driver can reach: an int, a bool, a float, a static field,
// an operation with a result and one without. It also logs the focus and pause callbacks in the
// order they arrive.
class Probe : public engine::Behaviour {
 public:
  static inline Probe* instance = nullptr;
  // Static, so a new Probe doesn't bring back the 3; the reset hook given at registration does.
  static inline int classWide = 3;
  int counter = 0;
  bool flag = false;
  float speed = 0;
  void Awake() override { instance = this; }
  void OnDestroy() override { instance = nullptr; }
  // One per frame, which makes the counter a frame count until Bump adds its 100.
  void Update() override { ++counter; }
  void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "focus lost"); }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "paused" : "resumed"); }
  std::vector<std::string> heard;
  int Add(int a, int b) { return a + b; }
  void Bump() { counter += 100; }
};
// Member fields and the static one are registered through the same call; a member needs the live
// instance, the static doesn't. The hook at the end undoes the 9 that one test writes into
// classWide, so it can't leak into later tests.
[[maybe_unused]] const bool kReflected = engine::Reflect<Probe>("Probe")
                                             .Instance(&Probe::instance)
                                             .Field("counter", &Probe::counter)
                                             .Field("flag", &Probe::flag)
                                             .Field("speed", &Probe::speed)
                                             .Field("classWide", &Probe::classWide)
                                             .Op("Add", &Probe::Add)
                                             .Op("Bump", &Probe::Bump)
                                             .Reset([] { Probe::classWide = 3; });

// A behaviour without a class-wide instance: the driver reaches it on its first live object.
class Loose : public engine::Behaviour {
 public:
  int mark = 0;
  void Touch() { mark += 10; }
};
// No instance pointer is given here, and that is what sends the driver searching through the
// scene.
[[maybe_unused]] const bool kLooseReflected =
    engine::Reflect<Loose>("Loose").Field("mark", &Loose::mark).Op("Touch", &Loose::Touch);

// Gives each test an empty data folder and a new Probe whose counter is 0, since loading the scene
// runs no frame.
class DriverTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Engine::ResetRun();
    dir = std::filesystem::temp_directory_path() / ("bs-driver-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run could otherwise bring old
    // preferences into this one.
    std::filesystem::remove_all(dir);
    engine::Paths::SetDataDir(dir.string());
    // A database still open from an earlier test would belong to another folder. After the close,
    // the next access opens one in the folder just set.
    engine::PrefsDatabase::Close();
    engine::SceneManager::Register(0, "Probe",
                                   [] { engine::GameObject::Create("Holder")->AddComponent<Probe>(); });
    engine::SceneManager::LoadScene(0);
    app::Driver::RegisterBuiltins();
    app::Driver::SetFrameStepper([] { engine::Engine::Step(1.f / 60.f); });
  }
  void TearDown() override {
    engine::Engine::ResetRun();
    // Closed before the folder goes, so that the database file isn't deleted while it is in use.
    engine::PrefsDatabase::Close();
    std::filesystem::remove_all(dir);
  }
  // Takes raw text instead of a JSON value, because some tests have to send lines that are not
  // JSON at all.
  static json Send(const std::string& line) { return json::parse(app::Driver::HandleLine(line)); }
};

// The expected texts are fragments, looked for anywhere in the reply's error. Several cases sit
// just past a limit: 100001 frames against 100000, 3601 seconds against 3600. Others don't fit the
// type: 1.5 for an int, 7 for a bool, 1e39 for a float, whose largest value is about 3.4e38. The
// counter starts at 0 and only grows, so waiting for -5 can end in nothing but the timeout.
TEST_F(DriverTest, ErrorsSayWhatWasWrong) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"{not json", "malformed JSON"},
      {"[1,2]", "must be a JSON object"},
      {"{\"frames\":2}", "missing \"cmd\""},
      {"{\"cmd\":\"fly\"}", "unknown command: fly"},
      {"{\"cmd\":\"get\"}", "missing \"field\""},
      {"{\"cmd\":\"get\",\"field\":\"Nobody.x\"}", "unknown class: Nobody"},
      {"{\"cmd\":\"get\",\"field\":\"Probe.nothing\"}", "unknown field: Probe.nothing"},
      {"{\"cmd\":\"get\",\"field\":\"noDot\"}", "Class.name"},
      {"{\"cmd\":\"set\",\"field\":\"Probe.counter\",\"value\":\"text\"}", "does not fit"},
      {"{\"cmd\":\"call\",\"op\":\"Probe.Add\",\"args\":[1]}", "takes 2 argument(s), got 1"},
      {"{\"cmd\":\"call\",\"op\":\"Probe.Add\",\"args\":[1,\"x\"]}", "arguments do not fit"},
      {"{\"cmd\":\"step\",\"frames\":-1}", "frames"},
      {"{\"cmd\":\"wait\",\"field\":\"Probe.counter\",\"equals\":-5,\"timeout\":0.1}", "timeout"},
      {"{\"cmd\":\"tree\",\"path\":\"Holder/Missing\"}", "no object at Holder/Missing"},
      {"{\"cmd\":\"load_scene\",\"index\":9}", "no scene with build index 9"},
      {"{\"cmd\":\"set_prefs\",\"obscured\":{\"c\":[1,2]}}", "[r,g,b,a]"},
      // Values outside what the field's type or a sane range holds, named in the answer.
      {"{\"cmd\":\"step\",\"frames\":100001}", "\"frames\" must be a whole number from 0 to 100000"},
      {"{\"cmd\":\"step\",\"frames\":1000000000}", "from 0 to 100000"},
      {"{\"cmd\":\"wait\",\"field\":\"Probe.counter\",\"equals\":-5,\"timeout\":3601}", "from 0 to 3600"},
      {"{\"cmd\":\"wait\",\"field\":\"Probe.counter\",\"equals\":-5,\"timeout\":1e18}", "from 0 to 3600"},
      {"{\"cmd\":\"set\",\"field\":\"Probe.counter\",\"value\":1.5}", "does not fit the field Probe.counter"},
      {"{\"cmd\":\"set\",\"field\":\"Probe.flag\",\"value\":7}", "does not fit the field Probe.flag"},
      {"{\"cmd\":\"set\",\"field\":\"Probe.speed\",\"value\":1e39}", "does not fit the field Probe.speed"},
      {"{\"cmd\":\"set_prefs\",\"prefs\":{\"m\":1e39}}", "does not fit"},
      {"{\"cmd\":\"call\",\"op\":\"Probe.Add\",\"args\":[1,2.5]}", "arguments do not fit"},
      {"   \t", "empty line"},
  };
  for (const Case& c : cases) {
    json r = Send(c.line);
    EXPECT_FALSE(r["ok"].get<bool>()) << c.line;
    EXPECT_NE(r.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << r.dump();
  }
  // Nothing was changed by a refused value, and in-range values land exactly.
  EXPECT_FALSE(Probe::instance->flag);
  // Large, but well within a float, unlike the 1e39 refused above. The comparison allows for
  // rounding, since a float keeps only about seven digits.
  EXPECT_TRUE(Send("{\"cmd\":\"set\",\"field\":\"Probe.speed\",\"value\":9.2e18}")["ok"].get<bool>());
  EXPECT_FLOAT_EQ(Probe::instance->speed, 9.2e18f);
  EXPECT_TRUE(Send("{\"cmd\":\"set\",\"field\":\"Probe.flag\",\"value\":true}")["ok"].get<bool>());
  EXPECT_TRUE(Probe::instance->flag);
  // The driver keeps going after errors.
  EXPECT_TRUE(Send("{\"cmd\":\"step\",\"frames\":1}")["ok"].get<bool>());
}

TEST_F(DriverTest, FieldsOperationsAndWaits) {
  json r = Send("{\"cmd\":\"step\",\"frames\":3}");
  // The reset put the frame count back to 0, so three steps give exactly 3, both here and in the
  // counter.
  EXPECT_EQ(r["frame"], 3);
  EXPECT_EQ(Send("{\"cmd\":\"get\",\"field\":\"Probe.counter\"}")["value"], 3);
  EXPECT_TRUE(Send("{\"cmd\":\"set\",\"field\":\"Probe.classWide\",\"value\":9}")["ok"].get<bool>());
  EXPECT_EQ(Probe::classWide, 9);
  EXPECT_EQ(Send("{\"cmd\":\"call\",\"op\":\"Probe.Add\",\"args\":[2,5]}")["value"], 7);
  // An operation that returns nothing leaves the key out, instead of sending a null.
  EXPECT_FALSE(Send("{\"cmd\":\"call\",\"op\":\"Probe.Bump\"}").contains("value"));
  // Bump took the counter from 3 to 103, so seven more updates reach 110. The value is passed in a
  // single frame, so the wait has to compare after each one; checking less often could step over
  // it.
  r = Send("{\"cmd\":\"wait\",\"field\":\"Probe.counter\",\"equals\":110,\"timeout\":1}");
  EXPECT_TRUE(r["ok"].get<bool>()) << r.dump();
  json tree = Send("{\"cmd\":\"tree\"}")["tree"];
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0]["name"], "Holder");
}

TEST_F(DriverTest, AClassWithoutAnInstanceIsReachedOnItsFirstLiveObjectInSceneOrder) {
  // Nothing in the scene carries a Loose yet; the search has to answer with an error, not a
  // default value.
  EXPECT_EQ(Send(R"({"cmd":"get","field":"Loose.mark"})")["error"], "no live instance of Loose");
  // Scene order: roots in order, each depth first; an inactive object counts.
  engine::GameObject* first = engine::GameObject::Create("A");
  // Placed one level down on purpose: a search that looked at all roots first would find B's 2
  // before this object's 1.
  engine::GameObject* nested = engine::GameObject::Create("Inner", first->transform());
  nested->AddComponent<Loose>()->mark = 1;
  nested->SetActive(false);
  engine::GameObject::Create("B")->AddComponent<Loose>()->mark = 2;
  EXPECT_EQ(Send(R"({"cmd":"get","field":"Loose.mark"})")["value"], 1);
  EXPECT_TRUE(Send(R"({"cmd":"set","field":"Loose.mark","value":5})")["ok"].get<bool>());
  EXPECT_TRUE(Send(R"({"cmd":"call","op":"Loose.Touch"})")["ok"].get<bool>());
  // 5 was set and Touch added 10, so both commands reached the nested object.
  EXPECT_EQ(nested->GetComponent<Loose>()->mark, 15);
  // Destroying the parent takes the nested object with it, but only once a frame has ended, hence
  // the step, which runs without naming a number of frames. B is then the first one left, and its
  // untouched 2 shows that the earlier commands never went to it.
  engine::Destroy(first);
  Send(R"({"cmd":"step"})");
  EXPECT_EQ(Send(R"({"cmd":"get","field":"Loose.mark"})")["value"], 2);
}

// Covers each kind of value: whole number, fraction and text in the plain store, a number and a
// four-channel colour in the obscured one. Each must come back with its own type, not as text.
TEST_F(DriverTest, PrefsRoundTripThroughBothStores) {
  json r = Send(
      R"({"cmd":"set_prefs","prefs":{"b":4,"m":1.5,"h":"1,2"},"obscured":{"diamonds":20,"UsingColor":[255,0,0,255]}})");
  ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
  engine::PrefsDatabase::Close();  // what was set is saved
  r = Send("{\"cmd\":\"prefs\"}");
  EXPECT_EQ(r["prefs"]["b"], 4);
  EXPECT_EQ(r["prefs"]["m"], 1.5);
  EXPECT_EQ(r["prefs"]["h"], "1,2");
  EXPECT_EQ(r["obscured"]["diamonds"], 20);
  EXPECT_EQ(r["obscured"]["UsingColor"], json::array({255, 0, 0, 255}));
}
// The app leaving the screen, as the platform tells it: every behaviour hears it, and what was
// written but not saved is on disk before the app can be ended in the background.
TEST_F(DriverTest, FocusAndPauseReachEveryBehaviourAndSaveOnTheWayOut) {
  struct Case {
    const char* line;
    const char* heard;
    bool saves;
  } cases[] = {
      {R"({"cmd":"focus","value":false})", "focus lost", true},
      {R"({"cmd":"focus","value":true})", "focus", false},
      {R"({"cmd":"pause","value":true})", "paused", true},
      {R"({"cmd":"pause","value":false})", "resumed", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new key for each case, so a value saved by an earlier case can't be mistaken for this one.
    // Numbering starts at 1 because a missing key reads as 0.
    const std::string key = "unsaved" + std::to_string(++n);
    engine::PlayerPrefs::SetInt(key, n);
    // The same Probe lives through all the cases, so its log must be emptied before each command.
    Probe::instance->heard.clear();
    json r = Send(c.line);
    ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
    // Compares the whole log, so a second call, or a pause callback sent for a focus command,
    // fails too.
    EXPECT_EQ(Probe::instance->heard, std::vector<std::string>{c.heard});
    engine::PrefsDatabase::Close();  // the process ends without another save
    // With focus regained, for instance, 2 is written under "unsaved2", the close drops it, and
    // the read gives 0. When focus is lost, the 1 written before the command is already on disk
    // and survives.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key), c.saves ? n : 0);
  }
  // A missing value, a number and a text: only a real true or false is accepted, so 1 doesn't pass
  // for true.
  for (const char* bad :
       {R"({"cmd":"focus"})", R"({"cmd":"pause","value":1})", R"({"cmd":"focus","value":"no"})"}) {
    json r = Send(bad);
    EXPECT_FALSE(r["ok"].get<bool>()) << bad;
    EXPECT_NE(r.value("error", "").find("\"value\""), std::string::npos) << r.dump();
  }
}
}  // namespace
