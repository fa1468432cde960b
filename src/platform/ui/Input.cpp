/*
 * Keeps the state of one finger, a secondary button and the keys, and answers queries about it.
 * Changes are stored as the number of the frame they happened in, and a query compares that with
 * the current frame, so nothing has to be cleared between frames. The feed calls for a press, move
 * or lift ask the filter first, then update the state, and only then tell the EventSystem, so
 * handlers that query Input see the new values.
 */
#include "platform/ui/Input.h"

#include <array>
#include <cctype>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputFilter.h"

namespace engine {
namespace {
// Stands for a change that has not happened; it must never equal a real frame number.
constexpr int64_t kNever = -1;
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct State {
  Vector2 position;
  Vector2 delta;
  bool fingerDown = false;
  int64_t downFrame = kNever, upFrame = kNever, moveFrame = kNever;
  bool secondaryDown = false;
  int64_t secondaryDownFrame = kNever, secondaryUpFrame = kNever;
  std::array<bool, kKeys> held{};
  std::array<int64_t, kKeys> keyDownFrame{}, keyUpFrame{};
  int64_t anyKeyFrame = kNever;
  // The empty initialisers leave these arrays at 0, which would make every key read as just
  // pressed and released in frame 0.
  State() {
    keyDownFrame.fill(kNever);
    keyUpFrame.fill(kNever);
  }
};
State& S() {
  static State s;
  return s;
}

// Kept apart from State so that Reset can replace the whole State without losing the filter.
struct Filtering {
  InputFilter* filter = nullptr;
  bool pressTaken = false;  // the press in progress belongs to the filter
};
Filtering& F() {
  static Filtering f;
  return f;
}

bool Covered() { return F().filter && F().filter->Covers(); }

// The game's press in progress ends without a lift: what is laid over the game took over.
void DropGamePress() {
  State& s = S();
  // upFrame stays untouched, so the game sees the finger gone but no button-up. Without a press
  // there is nothing to cancel, so repeated calls do nothing.
  if (!s.fingerDown) return;
  s.fingerDown = false;
  if (EventSystem* es = EventSystem::current()) es->CancelPress();
}
// Events arrive between frames: they belong to the frame about to run.
int64_t Now() { return Time::frameCount; }

// The initialiser exists for its side effect: it registers the reset during static initialisation.
[[maybe_unused]] const bool kReset = [] {
  Engine::RegisterReset([] { Input::Reset(); });
  return true;
}();

// clang-format off
constexpr const char* kNames[] = {
    "None", "Escape", "Return", "Space", "Backspace", "Tab", "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
// clang-format on
static_assert(std::size(kNames) == kKeys);
}  // namespace

Vector3 Input::mousePosition() { return {S().position.x, S().position.y, 0}; }
bool Input::GetMouseButton(int b) { return b == 0 ? S().fingerDown : b == 1 && S().secondaryDown; }
bool Input::GetMouseButtonDown(int b) {
  return b == 0 ? S().downFrame == Now() : b == 1 && S().secondaryDownFrame == Now();
}
bool Input::GetMouseButtonUp(int b) {
  return b == 0 ? S().upFrame == Now() : b == 1 && S().secondaryUpFrame == Now();
}
// The frame of the lift still counts as a touch, so that GetTouch can report Ended.
int Input::touchCount() { return S().fingerDown || S().upFrame == Now() ? 1 : 0; }

Touch Input::GetTouch(int index) {
  Touch t;
  if (index != 0 || touchCount() == 0) return t;
  const State& s = S();
  t.position = s.position;
  t.deltaPosition = s.delta;
  // The order matters when several changes share a frame: a press and lift in one frame read as
  // Began.
  t.phase = s.downFrame == Now()   ? TouchPhase::Began
            : s.upFrame == Now()   ? TouchPhase::Ended
            : s.moveFrame == Now() ? TouchPhase::Moved
                                   : TouchPhase::Stationary;
  return t;
}

bool Input::GetKey(KeyCode k) { return k < KeyCode::Count && S().held[static_cast<size_t>(k)]; }
bool Input::GetKeyDown(KeyCode k) {
  return k < KeyCode::Count && S().keyDownFrame[static_cast<size_t>(k)] == Now();
}
bool Input::GetKeyUp(KeyCode k) {
  return k < KeyCode::Count && S().keyUpFrame[static_cast<size_t>(k)] == Now();
}
bool Input::anyKeyDown() { return S().anyKeyFrame == Now(); }

std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
  // Starts at 1, so the name "None" finds no key.
  for (size_t i = 1; i < kKeys; ++i) {
    std::string_view n = kNames[i];
    if (n.size() != name.size()) continue;
    bool same = true;
    for (size_t j = 0; j < n.size() && same; ++j) same = std::tolower(n[j]) == std::tolower(name[j]);
    if (same) return static_cast<KeyCode>(i);
  }
  if (name == "Back" || name == "back") return KeyCode::Escape;
  return std::nullopt;
}

void Input::FeedPointerDown(Vector2 screen, PointerEventData::Kind kind) {
  // A filter may take a press without covering everything. A game press still in progress is
  // dropped first, so the two never run together.
  if (F().filter && F().filter->TakesPress(screen)) {
    DropGamePress();
    F().pressTaken = true;
    return;
  }
  State& s = S();
  // The jump from the last known position to a new press is not movement.
  s.delta = {};
  s.position = screen;
  s.fingerDown = true;
  s.downFrame = Now();
  if (EventSystem* es = EventSystem::current()) es->ProcessDown(screen, kind);
}

void Input::FeedPointerMove(Vector2 screen, PointerEventData::Kind kind) {
  // The filter cannot be null here: pressTaken is set only after a filter took the press, and
  // SetFilter clears it.
  if (F().pressTaken) {
    F().filter->PressMove(screen);
    return;
  }
  // A cover that appears during a press is noticed at the next pointer event, and the press ends
  // there.
  if (Covered()) {
    DropGamePress();
    return;
  }
  State& s = S();
  // Must come before position is overwritten: from (100, 50) to (110, 50) gives (10, 0).
  s.delta = screen - s.position;
  s.position = screen;
  // Moves with no finger down still update the position and go to the EventSystem, but are not
  // touch movement.
  if (s.fingerDown) s.moveFrame = Now();
  if (EventSystem* es = EventSystem::current()) es->ProcessMove(screen, kind);
}

void Input::FeedPointerUp(Vector2 screen, PointerEventData::Kind kind) {
  if (F().pressTaken) {
    // Cleared before the call, so a filter replaced from inside PressUp leaves no stale press
    // behind.
    F().pressTaken = false;
    F().filter->PressUp(screen);
    return;
  }
  if (Covered()) {
    DropGamePress();
    return;
  }
  State& s = S();
  s.delta = screen - s.position;
  s.position = screen;
  // The lift of a press that was dropped earlier ends here, without an up.
  if (!s.fingerDown) return;
  s.fingerDown = false;
  s.upFrame = Now();
  if (EventSystem* es = EventSystem::current()) es->ProcessUp(screen, kind);
}

void Input::FeedSecondaryButton(Vector2 screen, bool down) {
  State& s = S();
  // Releases pass even while covered, so a button pressed before does not stay held.
  if (Covered() && down) return;
  s.position = screen;
  if (s.secondaryDown == down) return;
  s.secondaryDown = down;
  (down ? s.secondaryDownFrame : s.secondaryUpFrame) = Now();
}

void Input::FeedPointerLeave() {
  if (EventSystem* es = EventSystem::current()) es->ProcessLeave();
}

void Input::FeedScroll(Vector2 screen, Vector2 delta) {
  if (Covered()) return;
  if (EventSystem* es = EventSystem::current()) es->ProcessScroll(screen, delta);
}

void Input::FeedKey(KeyCode k, bool down) {
  if (k == KeyCode::None || k >= KeyCode::Count) return;
  State& s = S();
  const size_t i = static_cast<size_t>(k);
  // A key the game saw go down still comes up for the game.
  if (Covered() && (down || !s.held[i])) {
    F().filter->Key(k, down);
    return;
  }
  if (down) {
    if (s.held[i]) return;  // key repeat
    s.held[i] = true;
    s.keyDownFrame[i] = Now();
    s.anyKeyFrame = Now();
  } else {
    s.held[i] = false;
    s.keyUpFrame[i] = Now();
  }
}

void Input::Reset() {
  S() = State();
  F().pressTaken = false;
}

bool Input::covered() { return Covered(); }

void Input::SetFilter(InputFilter* filter) {
  F().filter = filter;
  // The moves and lift of a press the old filter took must not go to the new one, which may be
  // null.
  F().pressTaken = false;
}

}  // namespace engine
