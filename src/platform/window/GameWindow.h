#pragma once
#include <memory>
#include <string>

#include "platform/core/Vector.h"
#include "platform/render/SdlRenderDevice.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop (or phone) window: SDL video, a renderer for it, and the event pump that turns
// what the player does into Input (one finger: the left mouse button or the first touch;
// Escape and the Android back key), and window focus, minimising and closing into the
// engine's life-cycle calls.
class GameWindow {
 public:
  struct Settings {
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool resizable = true;
    bool fitToDisplay = true;  // shrink to the display's usable area
    // The window's focus and minimising are the app's focus and pause (a browser page tells
    // them itself: no frame runs on a hidden page to read the window's events).
    bool lifeCycleFromWindow = true;
    std::string title = "Brickshot";
  };
  // Null with the reason in `error` when there is no display or SDL refuses.
  static std::unique_ptr<GameWindow> Open(const Settings& settings, std::string& error);
  // A message box of the system, before or without a game window; false without a display.
  static bool ShowMessage(const std::string& title, const std::string& text);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Handles every waiting event. False once the player closed the window.
  bool PumpEvents();
  bool closed() const { return closed_; }
  // Queues a close, as the window manager would send it.
  void RequestClose();
  SdlRenderDevice& device() { return *device_; }
  void Present() { device_->Present(); }
  // True when frames wait for the display (no need to pace them).
  bool pacedByDisplay() const { return paced_; }
  void ToggleFullScreen();
  void SetFullScreen(bool on);
  // A new size in window points (a page fitting its canvas).
  void Resize(int width, int height);

  // A monotonic clock and a sleep that the frame pacing uses.
  static double Seconds();
  static void SleepUntil(double seconds);

 private:
  GameWindow(SDL_Window* w, std::unique_ptr<SdlRenderDevice> d, bool paced, bool lifeCycle);
  void Handle(const SDL_Event& e);
  Vector2 ToScreen(int x, int y) const;  // window points to screen pixels, origin bottom left
  void Resized();

  SDL_Window* window_;
  std::unique_ptr<SdlRenderDevice> device_;
  bool paced_;
  bool lifeCycle_;
  bool closed_ = false;
  bool minimised_ = false;
  bool fullScreen_ = false;
  long long finger_ = -1;  // the touch that is the finger, while down
};

}  // namespace engine
