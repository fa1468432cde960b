#pragma once
#include "platform/core/Vector.h"

namespace engine {

class GameObject;

// One finger's event as the handlers see it. Screen points are pixels from the bottom left;
// world points are the main camera's view of them.
struct PointerEventData {
  enum class Kind { Mouse, Touch };

  Vector2 position;       // screen
  Vector2 worldPosition;  // world, through the main camera (the screen point without one)
  Vector2 delta;          // screen, since the last event
  Vector2 pressPosition;  // screen, where the finger went down
  Vector2 pressWorldPosition;
  Vector2 scrollDelta;  // wheel notches of a scroll event
  int pointerId = 0;
  Kind kind = Kind::Touch;
  bool dragging = false;
  bool useDragThreshold = true;  // a handler may clear it on press to drag at once (sliders)
  bool eligibleForClick = false;
  GameObject* pointerEnter = nullptr;     // what the finger is over
  GameObject* pointerPress = nullptr;     // what took the press
  GameObject* pointerDrag = nullptr;      // what takes the drag
  GameObject* rawPointerPress = nullptr;  // what was hit at the press
  GameObject* hit = nullptr;              // what is hit now
  bool used = false;
  void Use() { used = true; }
};

}  // namespace engine
