#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace engine {
class GameObject;
}

// The windows of the live scenes, by the names of the classes that own them ("NoDiamonds",
// "UnlockLevel", "Shop", ...). A window is shown at scale 1 and hidden at scale 0, and opens and
// closes by a 0.5 s scale tween on game time (on real time while the game is paused). A window the scene does
// not hold counts as closed, and bringing it to the front does nothing.
//
// A window class registers its window when it is created and leaves when it is destroyed:
//   void Awake() { PopupWindows::Register("Shop", shop); }
//   void OnDestroy() { PopupWindows::Unregister(shop); }
class PopupWindows {
 public:
  struct Entry {
    std::string name;
    engine::GameObject* window;
  };
  static constexpr float kTime = 0.5f;

  static void Register(std::string name, engine::GameObject* window);
  static void Unregister(const engine::GameObject* window);
  // The registered windows still alive, in the order they registered.
  static std::vector<Entry> All();
  static engine::GameObject* Find(std::string_view name);

  // Fully open: the x scale is exactly 1.
  static bool IsOpen(std::string_view name);
  static bool IsOpen(const engine::GameObject* window);
  // Closed: the x scale is exactly 0, or the scene holds no such window.
  static bool IsClosed(std::string_view name);
  static bool IsClosed(const engine::GameObject* window);
  // Drawn above its siblings.
  static void BringToFront(std::string_view name);
  static void BringToFront(engine::GameObject* window);

  static void Open(engine::GameObject* window);
  static void Close(engine::GameObject* window);

  // A registered window began to close (Close): its name. Whoever a window's closing concerns
  // listens (the continue panel's countdown goes on; the no-internet window's closing ends the
  // shop and the ball window, whose action needed the network).
  static inline engine::Event<const std::string&> closed;
};
