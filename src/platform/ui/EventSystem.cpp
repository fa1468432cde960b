/*
 * Turns presses, moves, lifts and wheel turns into calls on the handlers of the object under the
 * pointer, or of its nearest parent that has one. Canvases are asked first, topmost first, and
 * PointerArea objects after them. One shared record carries a press from ProcessDown through
 * ProcessMove to ProcessUp, where a click is decided. Objects can go away between events, so kept
 * pointers are checked with Alive. Tap checks that a target can be reached and then feeds a touch
 * through Input.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ObjectRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IInitializePotentialDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/IScrollHandler.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {
namespace {
std::vector<EventSystem*>& Live() {
  static std::vector<EventSystem*> v;
  return v;
}

// Handlers run as if inside a frame: what they destroy or load happens at the end of the next
// frame, never under the feet of the routing.
class RoutingScope {
 public:
  // Keeps the previous value because scopes nest: when ProcessDown calls ProcessUp, the inner
  // scope has to leave the flag true.
  RoutingScope() : was_(ObjectRegistry::Get().inFrame) { ObjectRegistry::Get().inFrame = true; }
  ~RoutingScope() { ObjectRegistry::Get().inFrame = was_; }
  RoutingScope(const RoutingScope&) = delete;
  RoutingScope& operator=(const RoutingScope&) = delete;

 private:
  bool was_;
};

GameObject* Alive(GameObject* g) { return GameObject::IsAlive(g) ? g : nullptr; }

template <typename I>
bool Has(const GameObject* g) {
  for (auto& c : g->components())
    if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
  return false;
}

// The object that takes an event of kind I for a hit on `g`: `g` or its nearest parent with
// a live handler.
template <typename I>
GameObject* HandlerFor(GameObject* g) {
  for (; g; g = g->parentObject())
    if (Has<I>(g)) return g;
  return nullptr;
}

// Calls every live handler of kind I on `g`. A handler may switch objects off or destroy
// them: each is checked again before it is called.
template <typename I, typename F>
bool Execute(GameObject* g, F&& call) {
  if (!Alive(g)) return false;
  // Gathered first, since a handler may add or remove components and so upset a loop over
  // components().
  std::vector<Behaviour*> targets;
  for (auto& c : g->components())
    if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) targets.push_back(c.get());
  for (Behaviour* b : targets) {
    if (!Alive(g)) break;
    bool still = false;
    // Compares addresses without reading through b, which may be gone by now.
    for (auto& c : g->components()) still |= c.get() == b;
    if (still && b->isActiveAndEnabled()) call(*dynamic_cast<I*>(b));
  }
  return !targets.empty();
}

// Returns the object that was called even if its handler destroyed it, so the caller passes the
// result through Alive.
template <typename I>
GameObject* ExecuteHierarchy(GameObject* g, PointerEventData& e, void (I::*fn)(PointerEventData&)) {
  GameObject* h = HandlerFor<I>(g);
  if (h) Execute<I>(h, [&](I& i) { (i.*fn)(e); });
  return h;
}

// Each object counts as its own ancestor: for a button and the label inside it, this gives the
// button. Null on either side, or separate trees, gives null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->parentObject())
    for (GameObject* y = b; y; y = y->parentObject())
      if (x == y) return x;
  return nullptr;
}

// Going on after the first match makes the outermost enabled canvas win.
ui::Canvas* RootCanvasOf(const GameObject* g) {
  ui::Canvas* found = nullptr;
  for (; g; g = g->parentObject())
    if (auto* c = g->GetComponent<ui::Canvas>(); c && c->isActiveAndEnabled()) found = c;
  return found;
}

std::string Point(Vector2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}
}  // namespace

EventSystem* EventSystem::current() {
  for (EventSystem* e : Live())
    if (e->isActiveAndEnabled()) return e;
  return nullptr;
}

void EventSystem::EngineEnable() {
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void EventSystem::EngineDisable() {
  std::erase(Live(), this);
  Forget();
}

void EventSystem::Forget() {
  pressed_ = false;
  data_ = PointerEventData{};
}

EventSystem::RaycastResult EventSystem::Raycast(Vector2 screen) {
  // Hits are computed from stored transforms, so these must match the current screen size first.
  ui::Canvas::ForceUpdateCanvases();
  static std::vector<ui::Canvas*> canvases;
  static std::vector<ui::GraphicHit> hits;
  ui::Canvas::RootCanvases(canvases);
  // Screen y counts up from the bottom and target pixels count down from the top: on a screen 1920
  // high, 1900 becomes 20.
  const Vector2 pixel{screen.x, Screen::height() - screen.y};
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    hits.clear();
    (*it)->Raycast(pixel, hits);
    if (!hits.empty()) return {hits.back().gameObject, hits.back().graphic};
  }
  Camera* cam = Camera::main();
  const Vector2 world = cam ? Vector2(cam->ScreenToWorldPoint({screen.x, screen.y, 0})) : screen;
  if (PointerArea* a = PointerArea::At(world)) return {a->gameObject(), nullptr};
  return {};
}

bool EventSystem::IsPointerOverGameObject() const {
  GameObject* g = Alive(data_.pointerEnter);
  return g && RootCanvasOf(g);
}

void EventSystem::Locate(Vector2 screen, PointerEventData::Kind kind) {
  data_.kind = kind;
  // Has to come before position is overwritten: from x 100 to x 130 the delta is 30.
  data_.delta = screen - data_.position;
  data_.position = screen;
  Camera* cam = Camera::main();
  data_.worldPosition = cam ? Vector2(cam->ScreenToWorldPoint({screen.x, screen.y, 0})) : screen;
  data_.hit = Raycast(screen).gameObject;
  data_.used = false;
  // These were stored by earlier events, and their objects may have been destroyed since.
  data_.pointerPress = Alive(data_.pointerPress);
  data_.rawPointerPress = Alive(data_.rawPointerPress);
  data_.pointerDrag = Alive(data_.pointerDrag);
  data_.pointerEnter = Alive(data_.pointerEnter);
}

// Sends exits from the old object upward and then enters from the new one upward, both stopping
// below their common parent. Moving from one button to its neighbour in a panel calls the two
// buttons and leaves the panel alone. A null target makes the whole old chain exit.
void EventSystem::EnterExit(GameObject* now) {
  GameObject* old = Alive(data_.pointerEnter);
  if (old == now) return;
  GameObject* common = CommonRoot(old, now);
  // A handler that destroys its object ends the climb, as the parent can no longer be read.
  for (GameObject* t = old; t && t != common; t = Alive(t) ? t->parentObject() : nullptr)
    Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  data_.pointerEnter = now;
  for (GameObject* t = now; t && t != common; t = Alive(t) ? t->parentObject() : nullptr)
    Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::ProcessDown(Vector2 screen, PointerEventData::Kind kind) {
  RoutingScope frame;
  if (pressed_) ProcessUp(data_.position, data_.kind);  // a second press without a lift
  Locate(screen, kind);
  data_.delta = {};
  data_.pressPosition = screen;
  data_.pressWorldPosition = data_.worldPosition;
  data_.eligibleForClick = true;
  data_.dragging = false;
  data_.useDragThreshold = true;
  pressed_ = true;
  // Kept apart from data_, which is reset if a handler calls CancelPress.
  GameObject* hit = data_.hit;
  EnterExit(hit);
  GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, data_, &IPointerDownHandler::OnPointerDown);
  // Without a down handler the click handler's object becomes the press target, which ProcessUp
  // needs for its comparison.
  if (!press) press = HandlerFor<IPointerClickHandler>(Alive(hit));
  data_.pointerPress = Alive(press);
  data_.rawPointerPress = Alive(hit);
  data_.pointerDrag = HandlerFor<IDragHandler>(Alive(hit));
  // Runs before any movement, so the handler can still clear useDragThreshold for this press.
  if (data_.pointerDrag)
    Execute<IInitializePotentialDragHandler>(
        data_.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
  data_.pointerDrag = Alive(data_.pointerDrag);
}

void EventSystem::ProcessMove(Vector2 screen, PointerEventData::Kind kind) {
  RoutingScope frame;
  Locate(screen, kind);
  // A mouse hovers without a press; a touch enters and leaves objects just while it is down.
  if (kind == PointerEventData::Kind::Mouse || pressed_) EnterExit(data_.hit);
  if (!pressed_ || !data_.pointerDrag) return;
  if (!data_.dragging) {
    const float t = static_cast<float>(pixelDragThreshold);
    // Compares squares: at a threshold of 10, a move of (6, 8) gives 100, which is not below 100,
    // so the drag starts.
    if (data_.useDragThreshold && (screen - data_.pressPosition).sqrMagnitude() < t * t) return;
    // OnBeginDrag sees dragging still false; the same move then also sends OnDrag.
    Execute<IBeginDragHandler>(data_.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    data_.dragging = true;
  }
  // A drag taken by something else (a list under a button) cancels the press.
  if (data_.pointerPress && data_.pointerPress != data_.pointerDrag) {
    // The pressed object gets its release now, since the lift will no longer reach it. An object
    // that takes both press and drag skips this and can still be clicked.
    Execute<IPointerUpHandler>(data_.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(Alive(data_.pointerDrag), [&](IDragHandler& h) { h.OnDrag(data_); });
}

// Handlers run in the order up, click, end of drag, with data_ still describing the press; the
// press is cleared after them and before the hover is updated.
void EventSystem::ProcessUp(Vector2 screen, PointerEventData::Kind kind) {
  RoutingScope frame;
  if (!pressed_) return;
  Locate(screen, kind);
  GameObject* press = data_.pointerPress;
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // Climbing from the hit lets a press on a button's icon and a lift on its label count as one
  // click; a lift outside finds another handler or none.
  GameObject* click = HandlerFor<IPointerClickHandler>(Alive(data_.hit));
  if (Alive(press) && press == click && data_.eligibleForClick)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (data_.dragging)
    Execute<IEndDragHandler>(Alive(data_.pointerDrag), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  pressed_ = false;
  data_.pointerPress = data_.rawPointerPress = data_.pointerDrag = nullptr;
  data_.dragging = false;
  data_.eligibleForClick = false;
  // A lifted finger is over nothing; a mouse stays where it is.
  EnterExit(kind == PointerEventData::Kind::Touch ? nullptr : Alive(data_.hit));
}

void EventSystem::ProcessLeave() {
  RoutingScope frame;
  EnterExit(nullptr);
}

void EventSystem::CancelPress() {
  RoutingScope frame;
  // Must precede Forget, which clears the pointerEnter that the exits start from. No up, click or
  // end of drag is sent.
  EnterExit(nullptr);
  Forget();
}

void EventSystem::ProcessScroll(Vector2 screen, Vector2 delta) {
  RoutingScope frame;
  // The wheel is no finger: the press in progress keeps its own position and targets.
  PointerEventData e;
  e.kind = PointerEventData::Kind::Mouse;
  e.position = screen;
  Camera* cam = Camera::main();
  e.worldPosition = cam ? Vector2(cam->ScreenToWorldPoint({screen.x, screen.y, 0})) : screen;
  e.scrollDelta = delta;
  e.hit = Raycast(screen).gameObject;
  ExecuteHierarchy<IScrollHandler>(e.hit, e, &IScrollHandler::OnScroll);
}

// Returns false with the reason in error. UI elements use the centre of their rect, play areas
// their offset mapped through the camera.
bool EventSystem::CentreOf(GameObject* target, Vector2& screen, std::string& error) {
  if (!Alive(target)) {
    error = "no such object";
    return false;
  }
  const std::string path = target->Path();
  if (!target->activeInHierarchy()) {
    error = path + " is inactive";
    return false;
  }
  if (ui::Canvas* canvas = RootCanvasOf(target); canvas && RectTransform::Of(target)) {
    for (const GameObject* o = target; o; o = o->parentObject()) {
      const Vector3 s = o->transform()->localScale();
      if (s.x == 0 || s.y == 0) {
        error = path + " is hidden: " + (o == target ? std::string("it") : o->Path()) + " has scale 0";
        return false;
      }
      if (o == canvas->gameObject()) break;
    }
    ui::Canvas::ForceUpdateCanvases();
    auto pixel = canvas->LocalToPixel(target, RectTransform::Of(target)->rect().center());
    if (!pixel) {
      error = path + " is hidden";
      return false;
    }
    screen = {pixel->x, Screen::height() - pixel->y};
  } else if (auto* area = target->GetComponent<PointerArea>()) {
    Camera* cam = Camera::main();
    if (!cam) {
      error = "no camera to find " + path + " on screen";
      return false;
    }
    const Vector2 world = target->transform()->TransformPoint(area->offset);
    screen = cam->WorldToScreenPoint(world);
  } else {
    error = path + " is neither a UI element nor a play area";
    return false;
  }
  if (screen.x < 0 || screen.y < 0 || screen.x > Screen::width() || screen.y > Screen::height()) {
    error = path + " has its centre off screen at " + Point(screen);
    return false;
  }
  return true;
}

// Looks for reasons the touch would miss, from the target's own state to what covers it, and feeds
// it just when none is found. True means the touch was passed to Input, not that a handler acted.
bool EventSystem::Tap(GameObject* target, std::string& error) {
  if (!current()) {
    error = "no live EventSystem: nothing takes the finger";
    return false;
  }
  Vector2 screen;
  if (!CentreOf(target, screen, error)) return false;
  const std::string path = target->Path();
  if (auto* sel = target->GetComponent<ui::Selectable>()) {
    if (!sel->isActiveAndEnabled()) {
      error = path + " has its control switched off";
      return false;
    }
    if (!sel->interactable) {
      error = path + " is not interactable";
      return false;
    }
  }
  // HandlerFor returns its argument when that object has the handler itself; one on a parent is
  // not enough.
  if (HandlerFor<IPointerClickHandler>(target) != target &&
      HandlerFor<IPointerDownHandler>(target) != target) {
    error = path + " has no button or pointer handler";
    return false;
  }
  GameObject* hit = Raycast(screen).gameObject;
  if (!hit) {
    error = "nothing takes the finger at the centre of " + path + " " + Point(screen) +
            ": it is not a raycast target";
    return false;
  }
  // A label may take the hit for its button, so the handler found above the hit is compared, not
  // the hit itself.
  GameObject* taker = HandlerFor<IPointerClickHandler>(hit);
  if (!taker) taker = HandlerFor<IPointerDownHandler>(hit);
  // Tells a touch that fell through to a parent from one stopped by something in front.
  if (taker != target && target->transform()->IsChildOf(hit->transform())) {
    error = path + " is not a raycast target: the finger lands on " + hit->Path() + " at " + Point(screen);
    return false;
  }
  if (taker != target) {
    error = path + " is covered by " + hit->Path() + " at its centre " + Point(screen);
    return false;
  }
  Input::FeedPointerDown(screen, PointerEventData::Kind::Touch);
  Input::FeedPointerUp(screen, PointerEventData::Kind::Touch);
  return true;
}

}  // namespace engine
