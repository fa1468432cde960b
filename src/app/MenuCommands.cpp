#include "app/MenuCommands.h"

#include <algorithm>
#include <cmath>

#include "app/Driver.h"
#include "platform/core/Reflection.h"
#include "platform/core/ValueJson.h"
#include "platform/render/Screen.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "progress/Content.h"
#include "progress/DataString.h"
#include "progress/DynamicScrollView.h"
#include "progress/DynamicScrollViewItemExample.h"
#include "progress/SelectLevel.h"

namespace app {
namespace {
using nlohmann::json;

// A quick swipe: the finger covers this share of the screen's height each frame.
constexpr float kSwipeShare = 0.025f;

DynamicScrollView* Map() { return Content::instance ? Content::instance->list : nullptr; }

json Num(float v) { return engine::ToJson(engine::Value(v)); }

// The back key's cycle, once the menu has it; 0 until then.
int BackStatus() {
  engine::ClassInfo* info = engine::Reflection::Find("BackDeviceStart");
  if (!info) return 0;
  auto it = info->fields.find("status");
  if (it == info->fields.end() || !it->second.classWide) return 0;
  int status = 0;
  return engine::FromValue(it->second.get(nullptr), status) ? status : 0;
}

json Button(SelectLevel& s) {
  const int unlocked = SelectLevel::levelUnlock;
  const bool locked = unlocked < s.level;
  engine::GameObject* target = s.button ? s.button->gameObject() : s.gameObject();
  json b = {{"level", s.level},
            {"locked", locked},
            {"stars", locked ? 0 : SelectLevel::StarsOf(s.level)},
            {"frontier", s.level == unlocked},
            {"next", s.level == unlocked + 1},
            {"interactable", s.button && s.button->enabled() && s.button->interactable},
            {"path", target->Path()}};
  engine::ui::Canvas* canvas = target->GetComponentInParent<engine::ui::Canvas>();
  engine::RectTransform* rt = engine::RectTransform::Of(target);
  std::optional<engine::Vector2> px;
  if (canvas && rt) px = canvas->LocalToPixel(target, rt->rect().center());
  b["x"] = Num(px ? px->x : -1);
  b["y"] = Num(px ? px->y : -1);
  return b;
}

void Scroll(const json& c, json& reply) {
  DynamicScrollView* map = Map();
  if (!map) throw DriverError("no level map in this scene");
  auto it = c.find("dy");
  if (it == c.end() || !it->is_number()) throw DriverError("\"dy\" must be a number of screen pixels");
  const float dy = it->get<float>();
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) throw DriverError("no live EventSystem: nothing takes the finger");
  // Shorter than the drag threshold the finger would tap whatever lies under it.
  if (std::fabs(dy) < static_cast<float>(events->pixelDragThreshold))
    throw DriverError("\"dy\" must be at least " + std::to_string(events->pixelDragThreshold) +
                      " pixels either way (the drag threshold)");
  std::string error;
  engine::Vector2 at;
  engine::ui::Canvas::ForceUpdateCanvases();
  if (!engine::EventSystem::CentreOf(map->gameObject(), at, error)) throw DriverError(error);
  const float step = std::max(1.f, kSwipeShare * static_cast<float>(engine::Screen::height()));
  const int frames = std::max(1, static_cast<int>(std::ceil(std::fabs(dy) / step)));
  // Screen points run from the bottom: a finger moving up the screen moves the map along it.
  engine::Input::FeedPointerDown(at);
  for (int f = 1; f <= frames; ++f) {
    engine::Input::FeedPointerMove({at.x, at.y + dy * static_cast<float>(f) / static_cast<float>(frames)});
    Driver::StepFrame();
  }
  engine::Input::FeedPointerUp({at.x, at.y + dy});
  reply["frames"] = frames;
  reply["scroll"] = Num(map->ScrollOffset());
}
}  // namespace

void AddMenuState(json& reply) {
  DynamicScrollView* map = Map();
  if (!map) return;
  json buttons = json::array();
  for (int i = 0; i < map->rowObjects(); ++i) {
    engine::GameObject* row = map->rowObject(i);
    if (!row->activeInHierarchy()) continue;
    auto* item = row->GetComponent<DynamicScrollViewItemExample>();
    if (!item) continue;
    for (SelectLevel* s : item->selectLevel)
      if (s && s->gameObject()->activeInHierarchy()) buttons.push_back(Button(*s));
  }
  reply["menu"] = {{"levelUnlock", SelectLevel::levelUnlock},
                   {"diamonds", engine::ObscuredPrefs::GetInt(DataString::diamonds)},
                   {"backStatus", BackStatus()},
                   {"scroll", Num(map->ScrollOffset())},
                   {"frontierOffset", Num(map->frontierOffset)},
                   {"rowHeight", Num(map->_itemSize)},
                   {"buttons", std::move(buttons)}};
}

void RegisterMenuCommands() { Driver::Register("scroll", Scroll); }

}  // namespace app
