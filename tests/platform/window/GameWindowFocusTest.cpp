// The window's focus as the game hears it: every change while nothing covers the game, none
// while an ad does (it holds the focus, as on a phone, and gives it back itself).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFilter.h"
#include "platform/window/GameWindow.h"

namespace {
using namespace engine;

class FocusLog : public Behaviour {
 public:
  std::vector<bool> focus;
  void OnApplicationFocus(bool f) override { focus.push_back(f); }
};

class Cover : public InputFilter {
 public:
  bool TakesPress(Vector2) override { return true; }
  bool Covers() const override { return true; }
};

void WindowFocus(GameWindow& window, bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  window.PumpEvents();
}

class GameWindowFocusTest : public EngineTest {};

TEST_F(GameWindowFocusTest, AnAdOnScreenKeepsTheWindowsFocusChangesFromTheGame) {
  GameWindow::Settings settings;
  settings.vsync = false;
  settings.fitToDisplay = false;
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::Open(settings, error);
  if (!window) GTEST_SKIP() << error;
  window->PumpEvents();  // whatever the opening itself reported
  auto* log = GameObject::Create("Focus")->AddComponent<FocusLog>();

  WindowFocus(*window, false);
  WindowFocus(*window, true);
  EXPECT_EQ(log->focus, (std::vector<bool>{false, true}));

  Cover ad;
  Input::SetFilter(&ad);
  WindowFocus(*window, false);
  WindowFocus(*window, true);
  Input::SetFilter(nullptr);
  EXPECT_EQ(log->focus, (std::vector<bool>{false, true})) << "the ad holds the focus";

  WindowFocus(*window, false);
  EXPECT_EQ(log->focus, (std::vector<bool>{false, true, false}));
}

TEST_F(GameWindowFocusTest, AWindowWhosePageTellsTheLifeCycleLeavesItsFocusToThePage) {
  GameWindow::Settings settings;
  settings.vsync = false;
  settings.fitToDisplay = false;
  settings.lifeCycleFromWindow = false;
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::Open(settings, error);
  if (!window) GTEST_SKIP() << error;
  window->PumpEvents();
  auto* log = GameObject::Create("Focus")->AddComponent<FocusLog>();

  WindowFocus(*window, false);
  WindowFocus(*window, true);
  EXPECT_TRUE(log->focus.empty()) << "the page says when the game has the focus, not the canvas";
}

}  // namespace
