#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

namespace ui {
class Graphic;
}

// Routes the finger to what is under it: the topmost UI graphic with raycastTarget (whose
// object, or nearest parent with a handler, gets the events), else the topmost PointerArea of
// the world. A scene has one; while none is live and enabled, pointer events go nowhere.
// Switching it off drops the touch in progress: the lift of that finger reaches no one.
class EventSystem : public Behaviour {
 public:
  int pixelDragThreshold = 10;  // screen pixels a press must move before it drags

  static EventSystem* current();

  struct RaycastResult {
    GameObject* gameObject = nullptr;
    ui::Graphic* graphic = nullptr;  // null for a play-area hit
  };
  // What a finger at `screen` (pixels from the bottom left) would land on.
  static RaycastResult Raycast(Vector2 screen);
  // Whether the finger is over a UI element now.
  bool IsPointerOverGameObject() const;
  const PointerEventData& pointer() const { return data_; }

  // Presses `target` as a finger would: down and up at the centre of its box (UI) or of its
  // PointerArea (world). False, with the reason in `error`, if the object is inactive, hidden
  // at scale 0, not interactable, without a handler, or covered by another raycast target at
  // that point; or if no event system is live.
  static bool Tap(GameObject* target, std::string& error);
  // Screen point at the centre of `target`, if it can be pressed at all.
  static bool CentreOf(GameObject* target, Vector2& screen, std::string& error);

  // Front ends (through Input).
  void ProcessDown(Vector2 screen, PointerEventData::Kind kind);
  void ProcessMove(Vector2 screen, PointerEventData::Kind kind);
  void ProcessUp(Vector2 screen, PointerEventData::Kind kind);
  void ProcessLeave();
  // The press in progress ends without a lift: no up, click or end of drag reaches anyone.
  void CancelPress();
  // The wheel over `screen`: the object under it, or its nearest parent with a scroll handler.
  void ProcessScroll(Vector2 screen, Vector2 delta);

  void EngineEnable() override;
  void EngineDisable() override;

 private:
  void Locate(Vector2 screen, PointerEventData::Kind kind);
  void EnterExit(GameObject* now);
  void Forget();
  PointerEventData data_;
  bool pressed_ = false;
};

}  // namespace engine
