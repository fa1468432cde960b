/*
 * Owns the SDL window and its renderer, and turns SDL's event queue into calls on Input and
 * Engine. Open builds the window, the device and the first Screen size in that order; PumpEvents
 * then drains the queue through Handle, which keeps the closed, minimised and finger state between
 * events. Mouse and touch positions become Screen pixels, counted from the bottom left, before
 * Input sees them. Those sums read Screen's size, so a size change has to go through Resized.
 */
#include "platform/window/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/Input.h"

namespace engine {
namespace {
// Letters, digits and function keys are mapped by their distance from the first of the run, so
// KeyCode must keep A to Z, Alpha0 to Alpha9 and F1 to F12 consecutive: SDLK_c is 2 past SDLK_a
// and gives KeyCode::A + 2. A key with no match gives None.
KeyCode KeyOf(const SDL_Keysym& k) {
  if (k.scancode == SDL_SCANCODE_AC_BACK) return KeyCode::Escape;  // Android's back key
  const SDL_Keycode c = k.sym;
  if (c >= SDLK_a && c <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - SDLK_a));
  if (c >= SDLK_0 && c <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - SDLK_0));
  if (c >= SDLK_F1 && c <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (c - SDLK_F1));
  switch (c) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    default:
      return KeyCode::None;
  }
}
}  // namespace

// SDL returns 0 when the box was shown. The null parent lets it work with no game window.
bool GameWindow::ShowMessage(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

std::unique_ptr<GameWindow> GameWindow::Open(const Settings& s, std::string& error) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as touches only: one finger
  // Makes Android deliver the back button as a key event, which KeyOf turns into Escape, instead
  // of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // SDL reads this hint as a texture is created, so it has to be set before the first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Without this a full-screen window could minimise on losing focus, and the game would get a
  // pause as well.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // SDL counts these calls, so each needs one SDL_QuitSubSystem: the failure paths below make it,
  // and after success the destructor does.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  // Portrait at the asked size, shrunk to fit the screen it opens on.
  int w = std::max(s.width, 1), h = std::max(s.height, 1);
  SDL_Rect usable;
  if (s.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100 && usable.w > 100) {
    // Room for the title bar and the frame.
    const float k = std::min({1.f, (usable.w - 16.f) / w, (usable.h - 48.f) / h});
    // One factor for both sides keeps the shape, and its cap of 1 means the window is never
    // enlarged. For 540 by 960 on a usable area of 1366 by 768, k is min(1, 2.5, 0.75) = 0.75,
    // giving 405 by 720.
    w = std::max(1, static_cast<int>(w * k));
    h = std::max(1, static_cast<int>(h * k));
  }
  // With high DPI allowed the drawable can hold more pixels than the window has points, which is
  // why ToScreen scales.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (s.resizable ? SDL_WINDOW_RESIZABLE : 0);
  SDL_Window* win =
      SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!win) {
    // The error text is copied before the clean-up, whose own SDL calls could replace it.
    error = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(win, 90, 160);
  auto dev = SdlRenderDevice::CreateForWindow(win, s.vsync);
  if (!dev) {
    error = std::string("no renderer for the window: ") + SDL_GetError();
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Waiting for the display paces frames only when it runs at about 60 Hz; a faster one
  // would run the game too fast, so the front end paces those itself.
  bool paced = dev->vsync();
  SDL_DisplayMode mode;
  // A rate of 0 means SDL does not know it, and the display's wait is then kept. At 60 Hz it is
  // kept too; at 144 Hz it is turned off and pacedByDisplay reports false.
  if (paced && SDL_GetWindowDisplayMode(win, &mode) == 0 && mode.refresh_rate > 65) {
    dev->SetVsync(false);
    paced = false;
  }
  // The constructor is private, so make_unique cannot reach it. From here the object owns the
  // window and its destructor does the clean-up.
  auto gw = std::unique_ptr<GameWindow>(new GameWindow(win, std::move(dev), paced, s.lifeCycleFromWindow));
  // Has to come before the log line, which prints the size this stores in Screen.
  gw->Resized();
  Log::Write(std::string("Window: ") + std::to_string(Screen::width()) + "x" +
             std::to_string(Screen::height()) + " pixels, renderer " + gw->device_->backendName());
  return gw;
}

GameWindow::GameWindow(SDL_Window* w, std::unique_ptr<SdlRenderDevice> d, bool paced, bool lifeCycle)
    : window_(w), device_(std::move(d)), paced_(paced), lifeCycle_(lifeCycle) {}

// The renderer must go before its window, and the window before the video subsystem. Left to the
// member's own destruction, the device would outlive both.
GameWindow::~GameWindow() {
  device_.reset();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::Resized() {
  device_->RefreshSize();
  Screen::SetSize(device_->width(), device_->height());
}

// Aims at the middle of the clicked point and flips y. With a 540 by 960 window and a 1080 by 1920
// Screen, both factors are 2, so (0, 0) becomes (1, 1919). The lower bound of 1 avoids dividing by
// zero.
Vector2 GameWindow::ToScreen(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const float kx = static_cast<float>(Screen::width()) / std::max(ww, 1);
  const float ky = static_cast<float>(Screen::height()) / std::max(wh, 1);
  return {(x + 0.5f) * kx, Screen::height() - (y + 0.5f) * ky};
}

// A close does not cut the loop short: events queued behind it are still handled.
bool GameWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  return !closed_;
}

// Only queues the event; closed() stays as it is until PumpEvents reaches it.
void GameWindow::RequestClose() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

// Updates Screen at once instead of waiting for the size event to be pumped.
void GameWindow::Resize(int width, int height) {
  SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
  Resized();
}

void GameWindow::ToggleFullScreen() { SetFullScreen(!fullScreen_); }

void GameWindow::SetFullScreen(bool on) {
  if (on == fullScreen_) return;
  fullScreen_ = on;
  // The desktop kind of full screen keeps the display's current mode; 0 returns to a window.
  SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Resized();
}

void GameWindow::Handle(const SDL_Event& e) {
  using Kind = PointerEventData::Kind;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      closed_ = true;
      break;
    // The system's own background and foreground events are passed on even when lifeCycle_ is off.
    case SDL_APP_WILLENTERBACKGROUND:
      Engine::SendApplicationPause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Engine::SendApplicationPause(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        // One resize can raise both events; Resized just reads the size again, so a repeat does no
        // harm.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          Resized();
          break;
        // An ad on screen holds the focus until it closes, as on a phone: the game hears one
        // return, the ad's own, and not the player's clicking away from the window and back.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (lifeCycle_ && !Input::covered()) Engine::SendApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (lifeCycle_ && !Input::covered()) Engine::SendApplicationFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // minimised_ pairs each pause with one resume. A restore from maximised, with no
          // minimise before it, therefore sends nothing.
          if (lifeCycle_ && !minimised_) Engine::SendApplicationPause(true);
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (lifeCycle_ && minimised_) Engine::SendApplicationPause(false);
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          Input::FeedPointerLeave();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT)
        Input::FeedSecondaryButton(ToScreen(e.button.x, e.button.y), true);
      // While a touch is held, finger_ is not negative and the left button is ignored, so Input
      // sees one pointer at a time.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0)
        Input::FeedPointerDown(ToScreen(e.button.x, e.button.y), Kind::Mouse);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT)
        Input::FeedSecondaryButton(ToScreen(e.button.x, e.button.y), false);
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0)
        Input::FeedPointerUp(ToScreen(e.button.x, e.button.y), Kind::Mouse);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && finger_ < 0)
        Input::FeedPointerMove(ToScreen(e.motion.x, e.motion.y), Kind::Mouse);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        int x = 0, y = 0;
        // The scroll is placed where the mouse is now, as the wheel event is read here only for
        // its amounts.
        SDL_GetMouseState(&x, &y);
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        Input::FeedScroll(ToScreen(x, y),
                          {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
      }
      break;
    case SDL_FINGERDOWN:
      if (finger_ < 0) {
        // Later fingers are ignored until this one lifts. SDL gives touches as fractions from the
        // top left: (0.25, 0.25) on a 1080 by 1920 Screen becomes (270, 1440).
        finger_ = static_cast<long long>(e.tfinger.fingerId);
        Input::FeedPointerDown({e.tfinger.x * Screen::width(), (1 - e.tfinger.y) * Screen::height()},
                               Kind::Touch);
      }
      break;
    case SDL_FINGERMOTION:
      if (static_cast<long long>(e.tfinger.fingerId) == finger_)
        Input::FeedPointerMove({e.tfinger.x * Screen::width(), (1 - e.tfinger.y) * Screen::height()},
                               Kind::Touch);
      break;
    case SDL_FINGERUP:
      if (static_cast<long long>(e.tfinger.fingerId) == finger_) {
        // Frees the slot for the next finger that goes down; one already resting on the screen is
        // not taken over.
        finger_ = -1;
        Input::FeedPointerUp({e.tfinger.x * Screen::width(), (1 - e.tfinger.y) * Screen::height()},
                             Kind::Touch);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Skipping repeats stops a held F11 from flipping back and forth. The key still reaches
      // Input below.
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullScreen();
      if (!e.key.repeat) Input::FeedKey(KeyOf(e.key.keysym), e.type == SDL_KEYDOWN);
      break;
    default:
      break;
  }
}

// The counter's zero is arbitrary, so only differences between two readings mean anything.
double GameWindow::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void GameWindow::SleepUntil(double t) {
  double left = t - Seconds();
  // SDL_Delay can overrun, so it stops short and the loop below spins through the rest: with 10 ms
  // left it sleeps 8 ms. A time already past returns at once.
  if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.0015) * 1000));
  while (Seconds() < t) {
  }
}

}  // namespace engine
