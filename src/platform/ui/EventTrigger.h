/*
 * Turns the pointer callbacks an object receives into calls of listeners bound at run time. Each
 * override passes its event to Fire with a fixed type, and Fire invokes the list that On picks
 * from events_. Both Add overloads fill the same lists, so named operations and plain functions
 * bound to one type run from one list.
 */
#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/UIEvent.h"

namespace engine {

// The values count up from 0 and index events_, so a new kind needs a larger array as well as an
// override that fires it.
enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag
};

// Binds pointer events on its object to operations by name, as a scene binds the play area's
// handlers:  trigger->Add(EventTriggerType::PointerDown, controller, "PointerDown");
// Being a handler of every kind, it also takes drags that would go to a parent.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  // Returns the list by reference, so listeners added through it stay bound. The type serves
  // directly as the index and must be one of the enumerators.
  ui::UIEvent<PointerEventData&>& On(EventTriggerType type) { return events_[static_cast<size_t>(type)]; }
  bool Add(EventTriggerType type, Behaviour* target, const std::string& op) {
    return On(type).AddListener(target, op);
  }
  void Add(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    On(type).AddListener(std::move(fn));
  }

  void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }

 private:
  void Fire(EventTriggerType t, PointerEventData& e) { On(t).Invoke(e); }
  // One list per type: PointerEnter is slot 0 and EndDrag is slot 7, hence 8.
  std::array<ui::UIEvent<PointerEventData&>, 8> events_;
};

}  // namespace engine
