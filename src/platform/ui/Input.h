#pragma once
#include <optional>
#include <string_view>

#include "platform/core/Vector.h"
#include "platform/ui/KeyCode.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class InputFilter;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels from the bottom left
  Vector2 deltaPosition;  // since the last event
  TouchPhase phase = TouchPhase::Stationary;
};

// The player's finger and keys. Mouse and touch are one finger: the mouse's left button is the
// finger down. "Down" and "up" queries are true during the frame the change happened in.
// Front ends (the window, the driver) feed the events between frames; pointer events also
// go to the live EventSystem, which routes them to the UI or the play area.
class Input {
 public:
  static Vector3 mousePosition();  // screen pixels from the bottom left
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static int touchCount();  // 1 while the finger is down, and in the frame it lifts
  static Touch GetTouch(int index);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  static std::optional<KeyCode> KeyFromName(std::string_view name);  // "Escape", "A", "F1"...

  // Front ends.
  static void FeedPointerDown(Vector2 screen, PointerEventData::Kind kind = PointerEventData::Kind::Touch);
  static void FeedPointerMove(Vector2 screen, PointerEventData::Kind kind = PointerEventData::Kind::Touch);
  static void FeedPointerUp(Vector2 screen, PointerEventData::Kind kind = PointerEventData::Kind::Touch);
  static void FeedPointerLeave();
  // The secondary button (the mouse's right button): read by GetMouseButton(1) and its
  // down and up queries; it moves no finger and goes to no UI element.
  static void FeedSecondaryButton(Vector2 screen, bool down);
  // Wheel notches at a screen point (y > 0: turned away from the player).
  static void FeedScroll(Vector2 screen, Vector2 delta);
  static void FeedKey(KeyCode key, bool down);
  static void Reset();
  // What sees the events before the game (not owned; null: none). A new run keeps it.
  static void SetFilter(InputFilter* filter);
  // The filter covers everything now (an ad on screen).
  static bool covered();
};

}  // namespace engine
