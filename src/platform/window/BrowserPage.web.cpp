#include "platform/window/BrowserPage.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/ui/Input.h"
#include "platform/window/GameWindow.h"
#include "platform/window/PortraitFit.h"

namespace engine {
namespace {
struct State {
  GameWindow* window = nullptr;
  int pageWidth = 0, pageHeight = 0;  // the page's window when the canvas was last fitted
  std::function<bool(double)> frame;
  std::function<void()> leave;
  std::function<std::string(const std::string&)> answer;
  double last = 0;
  bool visible = true, focused = true;
};
State& S() {
  static State s;
  return s;
}

// clang-format off
EM_JS(int, PageWidth, (), { return window.innerWidth; });
// clang-format on
// clang-format off
EM_JS(int, PageHeight, (), { return window.innerHeight; });
// clang-format on
// clang-format off
EM_JS(double, PageNow, (), { return performance.now() / 1000; });
// clang-format on
// clang-format off
EM_JS(char*, PageOrigin, (), {
  const s = location.origin;
  const n = lengthBytesUTF8(s) + 1;
  const p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
// clang-format on

// Hidden and shown, blurred and focused: told at once (no frame runs on a hidden page, so a
// save that waited for the next frame would come too late). Back navigation stays on the
// page: each step back is put back and read as the back key.
// clang-format off
EM_JS(void, WatchPage, (), {
  const tell = function() { _brickshot_page_state(document.hidden ? 0 : 1, document.hasFocus() ? 1 : 0); };
  document.addEventListener("visibilitychange", tell);
  window.addEventListener("blur", tell);
  window.addEventListener("focus", tell);
  window.addEventListener("pagehide", function(e) {
    if (!e.persisted) _brickshot_page_leave();  // a page kept for the back button comes back
  });
  history.pushState({brickshot : 1}, "");
  window.addEventListener("popstate", function() {
    history.pushState({brickshot : 1}, "");
    _brickshot_page_back();
  });
  Module.brickshotQuery = function(line) {
    const n = lengthBytesUTF8(line) + 1;
    const p = _malloc(n);
    stringToUTF8(line, p, n);
    const r = _brickshot_page_query(p);
    _free(p);
    const s = UTF8ToString(r);
    _free(r);
    return s;
  };
});
// clang-format on

// clang-format off
EM_JS(void, TellShown, (), {
  if (Module.onGameShown) Module.onGameShown();
});
// clang-format on

void Fit() {
  State& s = S();
  const int w = PageWidth(), h = PageHeight();
  if (!s.window || (w == s.pageWidth && h == s.pageHeight)) return;
  s.pageWidth = w;
  s.pageHeight = h;
  const PortraitSize fit = PortraitFit(w, h);
  s.window->Resize(fit.width, fit.height);
}

void Frame(void*) {
  State& s = S();
  Fit();
  const double now = PageNow();
  const double dt = now - s.last;
  s.last = now;
  if (s.frame && !s.frame(dt)) {
    emscripten_cancel_main_loop();
    s.frame = nullptr;
  }
}
}  // namespace

void BrowserPage::Attach(GameWindow& window) {
  S().window = &window;
  S().pageWidth = S().pageHeight = 0;
  Fit();
  static const bool watching = [] {
    WatchPage();
    return true;
  }();
  (void)watching;
}

void BrowserPage::RunFrames(std::function<bool(double)> frame) {
  S().frame = std::move(frame);
  S().last = PageNow();
  emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);  // 0: the browser's animation frames
}

void BrowserPage::OnLeave(std::function<void()> leave) { S().leave = std::move(leave); }

std::string BrowserPage::Origin() {
  char* p = PageOrigin();
  std::string origin(p);
  std::free(p);
  return origin;
}

void BrowserPage::AnswerQueries(std::function<std::string(const std::string&)> answer) {
  S().answer = std::move(answer);
}

void BrowserPage::Shown() { TellShown(); }

}  // namespace engine

extern "C" {
EMSCRIPTEN_KEEPALIVE void brickshot_page_state(int visible, int focused) {
  using engine::Engine;
  auto& s = engine::S();
  const bool v = visible != 0, f = v && focused != 0;
  engine::FrameScope scope;
  // As on a phone: going to the background is a pause and a focus loss; coming back, the
  // reverse. An ad on screen holds the focus until it closes.
  if (!v && s.visible) Engine::SendApplicationPause(true);
  if (f != s.focused && !engine::Input::covered()) {
    s.focused = f;
    Engine::SendApplicationFocus(f);
  }
  if (v && !s.visible) Engine::SendApplicationPause(false);
  s.visible = v;
}

EMSCRIPTEN_KEEPALIVE void brickshot_page_leave() {
  if (engine::S().leave) engine::S().leave();
}

EMSCRIPTEN_KEEPALIVE void brickshot_page_back() {
  engine::Input::FeedKey(engine::KeyCode::Escape, true);
  engine::Input::FeedKey(engine::KeyCode::Escape, false);
}

EMSCRIPTEN_KEEPALIVE char* brickshot_page_query(const char* line) {
  const std::string reply = engine::S().answer ? engine::S().answer(line) : "{\"ok\":false}";
  char* out = static_cast<char*>(std::malloc(reply.size() + 1));
  std::copy(reply.c_str(), reply.c_str() + reply.size() + 1, out);
  return out;
}
}
