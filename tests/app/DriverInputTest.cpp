// The driver's finger, keys and screenshots against a small scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Driver.h"
#include "common/GameShapes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
using nlohmann::json;
using namespace engine;

// Incremented by the listener MakeButton adds to each button, so it counts clicks without telling
// which button took them. Tests read the difference: it stays at 1 through the refused taps and
// reaches 2 once Ok can be pressed.
int g_clicks = 0;

// Stands for the playfield behind the interface. It records what the event system delivers, so a
// test can tell a press that reached the board from one a button took.
class Board : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // The last press in world units. The start value lies far from the points the tests use, so a
  // press that never arrives can't pass for a delivered one.
  static inline Vector2 down{-99, -99};
  static inline int ups = 0;
  void OnPointerDown(PointerEventData& e) override { down = e.worldPosition; }
  void OnPointerUp(PointerEventData&) override { ++ups; }
};

// Watches the back key the way a menu does: once per frame.
class BackKey : public Behaviour {
 public:
  // Frames in which the key went down, and frames in which it was still held. Both are static, so
  // they outlive the scene and the fixture has to zero them.
  static inline int presses = 0, held = 0;
  void Update() override {
    presses += Input::GetKeyDown(KeyCode::Escape);
    held += Input::GetKey(KeyCode::Escape);
  }
};

// A game class whose fields hold interface parts, read and set through the driver.
class Hud : public Behaviour {
 public:
  // The registry is given the address of this pointer, so it follows the object alive now;
  // OnDestroy clears it so that no dead object is reached through it.
  static inline Hud* instance = nullptr;
  ui::Text* label = nullptr;
  ui::Image* picture = nullptr;
  ui::Slider* aim = nullptr;
  void Awake() override { instance = this; }
  void OnDestroy() override { instance = nullptr; }
};
// Filled in during static initialisation, before any test runs; nothing reads the constant itself.
// The parts are exposed through getters, and the driver answers with what the part shows, such as
// a label's text, not with a pointer.
[[maybe_unused]] const bool kHud = Reflect<Hud>("Hud")
                                       .Instance(&Hud::instance)
                                       .Getter("label", [](Hud* h) { return h->label; })
                                       .Getter("picture", [](Hud* h) { return h->picture; })
                                       .Getter("aim", [](Hud* h) { return h->aim; });

// `at` is the offset from the parent's centre in canvas units, with y pointing up. The button is
// returned so that the caller can lock it or switch its object off.
ui::Button* MakeButton(const char* name, Transform* parent, Vector2 at) {
  auto* rt = RectTransform::Create(name, parent, at, {300, 120});
  rt->gameObject()->AddComponent<ui::Image>();
  auto* b = rt->gameObject()->AddComponent<ui::Button>();
  b->onClick.AddListener([] { ++g_clicks; });
  return b;
}

// Each button below Play is in a different state that must make a tap fail: locked, inactive,
// inside a window at scale 0, or under another picture. Paths and positions are repeated in the
// tests' expected texts, so moving or renaming an object here means changing them too.
void BuildScene() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->orthographicSize = 8;
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* board = GameObject::Create("Board");
  board->AddComponent<PointerArea>();
  board->AddComponent<Board>();
  board->AddComponent<BackKey>();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::CanvasScaler>();
  Transform* menu = RectTransform::Create("Menu", canvas->transform(), {}, {1080, 1920})->transform();
  MakeButton("Play", menu, {0, 600});
  MakeButton("Locked", menu, {0, 400})->interactable = false;
  MakeButton("Off", menu, {0, 200})->gameObject()->SetActive(false);
  auto* window = RectTransform::Create("Window", menu, {0, -200}, {600, 300});
  // Ok itself stays active and interactable; it is only its parent's scale that hides it. That is
  // the case the tap and ui commands have to tell apart from an inactive object.
  window->transform()->SetLocalScale(0);
  MakeButton("Ok", window->transform(), {});
  MakeButton("Covered", menu, {0, -600});
  // Made after Covered and centred on the same point, so it lies on top of it. At 500 x 300 it
  // hides the whole 300 x 120 button, including the centre, where a tap lands.
  RectTransform::Create("Cover", menu, {0, -600}, {500, 300})->gameObject()->AddComponent<ui::Image>();
  auto* label =
      RectTransform::Create("Label", menu, {0, 800}, {300, 100})->gameObject()->AddComponent<ui::Text>();
  label->text = "Level 1";
  auto* hud = GameObject::Create("Hud")->AddComponent<Hud>();
  hud->label = label;
  hud->picture =
      RectTransform::Create("Badge", menu, {400, 800}, {100, 100})->gameObject()->AddComponent<ui::Image>();
  hud->picture->sprite = Sprite::Create(GameShapes::Star);
  // A half is exact in binary, so the test can compare the reply with 0.5 without a tolerance; the
  // 0.25 given to the slider is chosen the same way.
  hud->picture->fillAmount = 0.5f;
  auto* track = RectTransform::Create("Aim", menu, {0, -800}, {600, 40});
  hud->aim = track->gameObject()->AddComponent<ui::Slider>();
}

// Every test starts from a freshly built scene and talks to the driver in JSON. The static
// counters are the only results that live outside the scene, which is why SetUp clears them by
// hand.
class DriverInputTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side from writing into, or deleting, each
  // other's folder.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bs-drv-in-" + std::to_string(::getpid()));
  void SetUp() override {
    Log::SetEcho(false);
    Engine::ResetRun();
    // Half of the 1080 x 1920 menu each way, so one canvas unit is half a pixel. Play at y 600 is
    // 300 pixels above the middle: 480 - 300 = 180 from the top edge, the point used by the
    // pointer and screenshot tests.
    Screen::SetSize(540, 960);
    std::filesystem::create_directories(dir);
    g_clicks = 0;
    Board::down = {-99, -99};
    Board::ups = BackKey::presses = BackKey::held = 0;
    SceneManager::Register(0, "Menu", BuildScene);
    // The scene must be registered under index 0 before it can be loaded. The tests send commands
    // straight afterwards, without stepping a frame first.
    SceneManager::LoadScene(0);
    // The driver advances the game through this function, so a step of three frames is three
    // engine steps of a sixtieth of a second each, whatever the real time.
    app::Driver::SetFrameStepper([] { Engine::Step(1.f / 60); });
    app::Driver::RegisterBuiltins();
  }
  void TearDown() override {
    Engine::ResetRun();
    std::filesystem::remove_all(dir);
  }
  // The command goes through text both ways, as it does for an outside caller. A reply that isn't
  // valid JSON makes the parse throw, which fails the test.
  static json Send(const json& cmd) { return json::parse(app::Driver::HandleLine(cmd.dump())); }
  // Also checks that the command was refused. A reply without an error text yields an empty
  // string, so the caller's comparison fails with a readable message instead of an exception.
  static std::string Error(const json& cmd) {
    json r = Send(cmd);
    EXPECT_FALSE(r["ok"].get<bool>()) << r.dump();
    return r.value("error", "");
  }
};

TEST_F(DriverInputTest, TapPressesAButtonOrSaysWhyNot) {
  json r = Send({{"cmd", "tap"}, {"path", "Canvas/Menu/Play"}});
  EXPECT_TRUE(r["ok"].get<bool>()) << r.dump();
  EXPECT_EQ(g_clicks, 1);

  const struct {
    const char* path;
    const char* error;
  } refusals[] = {
      {"Canvas/Menu/Nope", "no object at Canvas/Menu/Nope"},
      {"Canvas/Menu/Off", "Canvas/Menu/Off is inactive"},
      {"Canvas/Menu/Locked", "Canvas/Menu/Locked is not interactable"},
      {"Canvas/Menu/Window/Ok", "Canvas/Menu/Window/Ok is hidden: Canvas/Menu/Window has scale 0"},
      {"Canvas/Menu/Covered", "Canvas/Menu/Covered is covered by Canvas/Menu/Cover at its centre (270, 180)"},
      {"Canvas/Menu/Label", "Canvas/Menu/Label has no button or pointer handler"},
  };
  // Compared whole, not in part: the texts name the object in the way as well as the target. In
  // the Covered refusal, 180 counts from the bottom edge, as the button sits 300 pixels below the
  // middle: 480 - 300.
  for (auto& c : refusals) EXPECT_EQ(Error({{"cmd", "tap"}, {"path", c.path}}), c.error);
  EXPECT_EQ(g_clicks, 1);
  EXPECT_EQ(Board::ups, 0) << "refused taps press nothing";

  // Only the window's scale changes, so the same button that was refused above now takes the tap,
  // which shows that the scale was the one obstacle.
  GameObject::FindByPath("Canvas/Menu/Window")->transform()->SetLocalScale(1);
  EXPECT_TRUE(Send({{"cmd", "tap"}, {"path", "Canvas/Menu/Window/Ok"}})["ok"].get<bool>());
  EXPECT_EQ(g_clicks, 2);
  EXPECT_NE(Error({{"cmd", "tap"}}).find("missing \"path\""), std::string::npos);
}

TEST_F(DriverInputTest, PointerTakesWorldOrScreenPoints) {
  // Without a "space" the numbers are world units, so the board must receive exactly the point
  // sent. A braced list of pairs that each begin with a string becomes a JSON object here.
  json r = Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", 1.5}, {"y", -2}});
  ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
  EXPECT_FLOAT_EQ(Board::down.x, 1.5f);
  EXPECT_FLOAT_EQ(Board::down.y, -2.f);
  EXPECT_EQ(r["hit"], "Board");
  EXPECT_TRUE(Send({{"cmd", "pointer"}, {"phase", "drag"}, {"x", 2}, {"y", -1}})["ok"].get<bool>());
  EXPECT_TRUE(Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", 2}, {"y", -1}})["ok"].get<bool>());
  EXPECT_EQ(Board::ups, 1);

  // Screen pixels count from the top left, as in a screenshot: the Play button's centre.
  r = Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", 270}, {"y", 180}, {"space", "screen"}});
  EXPECT_EQ(r["hit"], "Canvas/Menu/Play");
  EXPECT_EQ(r["screen"], json::array({270.0, 180.0}));  // the reply counts from the top left too
  Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", 270}, {"y", 180}, {"space", "screen"}});
  EXPECT_EQ(g_clicks, 1);

  EXPECT_NE(
      Error({{"cmd", "pointer"}, {"phase", "hover"}, {"x", 0}, {"y", 0}}).find("down, drag, up or exit"),
      std::string::npos);
  EXPECT_NE(Error({{"cmd", "pointer"}, {"phase", "down"}, {"x", "left"}, {"y", 0}}).find("must be a number"),
            std::string::npos);
  // Both values are finite doubles, yet they are refused: the check also bounds the size of a
  // coordinate, and 1e6 is already outside it.
  for (double far : {2e19, -1e6})
    EXPECT_NE(Error({{"cmd", "pointer"}, {"phase", "down"}, {"x", 0}, {"y", far}})
                  .find("\"y\" must be a finite number"),
              std::string::npos)
        << far;
  EXPECT_TRUE(Send({{"cmd", "pointer"}, {"phase", "exit"}})["ok"].get<bool>());
  // Comes last because no pointer event can be delivered in this scene afterwards.
  GameObject::FindByPath("EventSystem")->SetActive(false);
  EXPECT_EQ(Error({{"cmd", "pointer"}, {"phase", "down"}, {"x", 0}, {"y", 0}}),
            "no live EventSystem: pointer events go nowhere");
}

TEST_F(DriverInputTest, UiShowsWhatThePlayerSees) {
  json r = Send({{"cmd", "ui"}, {"path", "Canvas/Menu/Window/Ok"}});
  EXPECT_EQ(r["active"], true);
  EXPECT_EQ(r["shown"], false) << "its window is at scale 0";
  EXPECT_EQ(r["interactable"], true);
  r = Send({{"cmd", "ui"}, {"path", "Canvas/Menu/Window"}});
  // The replies hold numbers that may be stored as floating point; the JSON library compares them
  // with whole numbers by value, so 0.0 equals 0.
  EXPECT_EQ(r["scale"], json::array({0, 0}));
  EXPECT_EQ(r["localPosition"], json::array({0, -200}));
  EXPECT_EQ(Send({{"cmd", "ui"}, {"path", "Canvas/Menu/Locked"}})["interactable"], false);
  EXPECT_EQ(Send({{"cmd", "ui"}, {"path", "Canvas/Menu/Label"}})["text"], "Level 1");
  r = Send({{"cmd", "ui"}, {"path", "Canvas/Menu/Badge"}});
  EXPECT_EQ(r["sprite"], "star");
  EXPECT_EQ(r["fillAmount"], 0.5);
  EXPECT_EQ(Error({{"cmd", "ui"}, {"path", "Nope"}}), "no object at Nope");

  // Fields that hold interface parts read as what they show.
  EXPECT_EQ(Send({{"cmd", "get"}, {"field", "Hud.label"}})["value"], "Level 1");
  EXPECT_EQ(Send({{"cmd", "get"}, {"field", "Hud.picture"}})["value"]["sprite"], "star");
  Hud::instance->aim->SetValue(0.25f);
  EXPECT_EQ(Send({{"cmd", "get"}, {"field", "Hud.aim"}})["value"], 0.25);
}

TEST_F(DriverInputTest, KeyIsDownForOneFrame) {
  EXPECT_TRUE(Send({{"cmd", "key"}, {"key", "escape"}})["ok"].get<bool>());
  // Three frames rather than one, so that a press repeated in a later frame would show as a count
  // above 1.
  Send({{"cmd", "step"}, {"frames", 3}});
  EXPECT_EQ(BackKey::presses, 1);
  EXPECT_EQ(BackKey::held, 0) << "pressed and let go before the frame";
  EXPECT_EQ(Error({{"cmd", "key"}, {"key", "Hyper"}}), "unknown key: Hyper");
}

TEST_F(DriverInputTest, ScreenshotWritesThePicture) {
  const std::string file = (dir / "menu.png").string();
  json r = Send({{"cmd", "screenshot"}, {"file", file}});
  ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
  EXPECT_EQ(r["width"], 540);
  EXPECT_EQ(r["height"], 960);
  Image img;
  std::string error;
  ASSERT_TRUE(ImageFile::Load(file, img, error)) << error;
  EXPECT_EQ(img.width, 540);
  // Play covers 150 x 60 pixels around this point, so the sample lies well inside it and not on an
  // edge. Rows of the loaded picture count from the top.
  const uint8_t* play = img.Pixel(270, 180);  // the white Play button
  EXPECT_EQ(play[0], 255);
  EXPECT_EQ(play[2], 255);
  // The folder "none" doesn't exist, so the file can't be written; the driver has to report that
  // in its reply.
  EXPECT_NE(
      Error({{"cmd", "screenshot"}, {"file", (dir / "none" / "x.png").string()}}).find("screenshot failed"),
      std::string::npos);
  EXPECT_NE(Error({{"cmd", "screenshot"}}).find("missing \"file\""), std::string::npos);
}

}  // namespace
