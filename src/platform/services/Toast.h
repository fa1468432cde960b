#pragma once
#include <optional>
#include <string>

namespace engine {

// The system's short message at the bottom of the screen, drawn above everything for about 2 s
// of real time. A new toast replaces the one on screen.
class Toast {
 public:
  static constexpr float kSeconds = 2.0f;
  static void Show(const std::string& text);
  // The text on screen now.
  static std::optional<std::string> Current();
};

}  // namespace engine
