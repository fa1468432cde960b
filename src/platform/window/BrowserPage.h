#pragma once
#include <functional>
#include <string>

namespace engine {

class GameWindow;

// The web page around the game's canvas: the frame loop on the browser's animation frames, the
// canvas kept to the largest portrait shape of the page's window, the page's visibility and
// focus as the app's pause and focus, and the browser's back navigation as the back key.
class BrowserPage {
 public:
  // The window the page shows; its canvas is fitted now and whenever the page's window changes.
  static void Attach(GameWindow& window);
  // Calls `frame` on every animation frame from now on, with the real seconds since the last
  // one; returns at once. The loop stops when `frame` returns false.
  static void RunFrames(std::function<bool(double seconds)> frame);
  // Called when the page is being left (closed, reloaded, navigated away).
  static void OnLeave(std::function<void()> leave);
  // "scheme://host:port" of the page.
  static std::string Origin();
  // Answers the page's read-only questions (its tests ask through `Module.brickshotQuery`).
  static void AnswerQueries(std::function<std::string(const std::string&)> answer);
  // The first frame is on the canvas: the page drops its loading bar.
  static void Shown();
};

}  // namespace engine
