/*
 * Gives UI tests a small ready scene on top of the engine fixture. SetUp builds a tagged camera,
 * an event system and a canvas with its scaler, and keeps plain pointers to the parts tests reach
 * for; the fixture never deletes them. Box and MakeButton add widgets under a parent such as
 * root(), ScreenOf turns a point of a widget into a screen point, and Tap feeds a press and
 * release at such a point.
 */
#pragma once
#include <string>

#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"

// A portrait screen with a main camera, an event system and one scaled canvas.
class UiTest : public EngineTest {
 public:
  engine::Camera* camera = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::CanvasScaler* scaler = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(540, 960);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 8;
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* c = engine::GameObject::Create("Canvas");
    canvas = c->AddComponent<engine::ui::Canvas>();
    scaler = c->AddComponent<engine::ui::CanvasScaler>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The screen size is shared by the whole process, so the default goes back for the tests that
    // follow.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }

  engine::Transform* root() const { return canvas->transform(); }

  // A coloured box at `pos` (reference pixels from the parent's centre).
  engine::ui::Image* Box(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                         engine::Vector2 size, engine::Color color = engine::Color::white()) {
    auto* rt = engine::RectTransform::Create(name, parent, pos, size);
    auto* img = rt->gameObject()->AddComponent<engine::ui::Image>();
    img->color = color;
    return img;
  }
  engine::ui::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                 engine::Vector2 size = {300, 120}) {
    engine::ui::Image* img = Box(name, parent, pos, size);
    return img->gameObject()->AddComponent<engine::ui::Button>();
  }
  // Screen point (pixels from the bottom left) of a point of `g`'s box, its centre by default.
  engine::Vector2 ScreenOf(engine::GameObject* g, engine::Vector2 local = {}) {
    // Brings the canvases up to date first, so a box created or moved in this frame is measured
    // where it now lies.
    engine::ui::Canvas::ForceUpdateCanvases();
    auto px = canvas->LocalToPixel(g, local);
    // Canvas pixels count y down from the top and screen points count it up from the bottom: on
    // the 960-high screen, 100 from the top becomes 860. Without a pixel the result is (-1, -1), a
    // point off the screen.
    return px ? engine::Vector2{px->x, engine::Screen::height() - px->y} : engine::Vector2{-1, -1};
  }
  // Press and release go in at one point with no frame run between them.
  static void Tap(engine::Vector2 screen) {
    engine::Input::FeedPointerDown(screen);
    engine::Input::FeedPointerUp(screen);
  }
};
