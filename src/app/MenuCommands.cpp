/*
 * Reports the level map for the `state` reply and drags it with a simulated finger on the driver's
 * `scroll` command. Both reach the map through the live Content: without one the report adds
 * nothing, while the drag throws a DriverError. The report reads the active rows and their level
 * buttons straight from the objects. The drag goes through the input feed and steps frames between
 * moves, so the map is moved by pointer input and not by setting its offset.
 */
#include "app/MenuCommands.h"

#include <algorithm>
#include <cmath>

#include "app/Driver.h"
#include "common/DataString.h"
#include "common/Wallet.h"
#include "map/Content.h"
#include "map/DynamicScrollView.h"
#include "map/DynamicScrollViewItemExample.h"
#include "map/SelectLevel.h"
#include "platform/core/Reflection.h"
#include "platform/core/Value.h"
#include "platform/render/Screen.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"

namespace app {
namespace {
using engine::Value;
using Object = Value::Object;

// A quick swipe: the finger covers this share of the screen's height each frame.
constexpr float kSwipeShare = 0.025f;

DynamicScrollView* Map() { return Content::instance ? Content::instance->list : nullptr; }

// The back key's cycle, once the menu has it; 0 until then.
int BackStatus() {
  // Looked up by name, so this code needs no header for that class. A missing class, a missing or
  // per-object field and a value that does not convert to int all end as 0.
  engine::ClassInfo* info = engine::Reflection::Find("BackDeviceStart");
  if (!info) return 0;
  auto it = info->fields.find("status");
  if (it == info->fields.end() || !it->second.classWide) return 0;
  int status = 0;
  return engine::FromValue(it->second.get(nullptr), status) ? status : 0;
}

// With levelUnlock at 12, level 12 is the frontier, 13 is locked and next, and 14 is just locked.
// A locked level reports 0 stars without asking StarsOf.
Value Button(SelectLevel& s) {
  const int unlocked = SelectLevel::levelUnlock;
  const bool locked = unlocked < s.level;
  // Path and position describe the button's own object where there is one, else the object that
  // carries the level.
  engine::GameObject* target = s.button ? s.button->gameObject() : s.gameObject();
  Object b;
  b["level"] = s.level;
  b["locked"] = locked;
  b["stars"] = locked ? 0 : SelectLevel::StarsOf(s.level);
  b["frontier"] = s.level == unlocked;
  b["next"] = s.level == unlocked + 1;
  b["interactable"] = s.button && s.button->enabled() && s.button->interactable;
  b["path"] = target->Path();
  engine::ui::Canvas* canvas = target->GetComponentInParent<engine::ui::Canvas>();
  engine::RectTransform* rt = engine::RectTransform::Of(target);
  std::optional<engine::Vector2> px;
  if (canvas && rt) px = canvas->LocalToPixel(target, rt->rect().center());
  // -1, -1 means no position: no canvas above the object, no RectTransform on it, or no pixel for
  // its centre.
  b["x"] = Value(px ? px->x : -1.f);
  b["y"] = Value(px ? px->y : -1.f);
  return b;
}

void Scroll(const Object& c, Object& reply) {
  DynamicScrollView* map = Map();
  if (!map) throw DriverError("no level map in this scene");
  auto it = c.find("dy");
  if (it == c.end() || !it->second.isNumber()) throw DriverError("\"dy\" must be a number of screen pixels");
  const float dy = static_cast<float>(it->second.asDouble());
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) throw DriverError("no live EventSystem: nothing takes the finger");
  // Shorter than the drag threshold the finger would tap whatever lies under it.
  if (std::fabs(dy) < static_cast<float>(events->pixelDragThreshold))
    throw DriverError("\"dy\" must be at least " + std::to_string(events->pixelDragThreshold) +
                      " pixels either way (the drag threshold)");
  std::string error;
  engine::Vector2 at;
  // Layout is brought up to date first, since the finger goes down on the centre looked up next
  // and a stale layout could put it elsewhere.
  engine::ui::Canvas::ForceUpdateCanvases();
  if (!engine::EventSystem::CentreOf(map->gameObject(), at, error)) throw DriverError(error);
  // On a screen 960 high a step is 24 pixels, so a dy of -300 takes 12.5, rounded up to 13 frames.
  // The floor of 1 keeps the divisor above zero on a tiny screen.
  const float step = std::max(1.f, kSwipeShare * static_cast<float>(engine::Screen::height()));
  const int frames = std::max(1, static_cast<int>(std::ceil(std::fabs(dy) / step)));
  // Screen points run from the bottom: a finger moving up the screen moves the map along it.
  engine::Input::FeedPointerDown(at);
  for (int f = 1; f <= frames; ++f) {
    // Each position is worked out from the start, not added to the last one, so rounding does not
    // build up and the final move lands on at.y + dy. The frame stepped after each move lets the
    // game see it before the next.
    engine::Input::FeedPointerMove({at.x, at.y + dy * static_cast<float>(f) / static_cast<float>(frames)});
    Driver::StepFrame();
  }
  // No frame is stepped after the release, so the offset in the reply leaves out whatever later
  // frames do to the map.
  engine::Input::FeedPointerUp({at.x, at.y + dy});
  reply["frames"] = frames;
  reply["scroll"] = Value(map->ScrollOffset());
}
}  // namespace

void AddMenuState(Object& reply) {
  DynamicScrollView* map = Map();
  if (!map) return;
  Value::List buttons;
  for (int i = 0; i < map->rowObjects(); ++i) {
    engine::GameObject* row = map->rowObject(i);
    // Inactive rows and inactive buttons are left out, so the list covers the rows in use and not
    // the whole map.
    if (!row->activeInHierarchy()) continue;
    auto* item = row->GetComponent<DynamicScrollViewItemExample>();
    if (!item) continue;
    for (SelectLevel* s : item->selectLevel)
      if (s && s->gameObject()->activeInHierarchy()) buttons.push_back(Button(*s));
  }
  Object menu;
  menu["levelUnlock"] = SelectLevel::levelUnlock;
  menu["diamonds"] = Wallet::Balance();
  menu["backStatus"] = BackStatus();
  menu["scroll"] = Value(map->ScrollOffset());
  menu["frontierOffset"] = Value(map->frontierOffset);
  menu["rowHeight"] = Value(map->_itemSize);
  menu["buttons"] = std::move(buttons);
  reply["menu"] = std::move(menu);
}

void RegisterMenuCommands() { Driver::Register("scroll", Scroll); }

}  // namespace app
