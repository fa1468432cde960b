#pragma once
#include <string>
#include <string_view>
#include <vector>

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

  // Runs a public operation without arguments of a class by its name, on the class's live
  // instance. False when the class, the operation or a live instance is missing: the windows
  // of the other scene, and the ones whose classes this build does not have, are skipped so.
  static bool Call(std::string_view className, std::string_view op);
};
