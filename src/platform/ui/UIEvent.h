#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Value.h"

namespace engine {
class Behaviour;
class GameObject;
struct ClassInfo;
}  // namespace engine

namespace engine::ui {

// A call bound by name: an operation of a behaviour's class (or a class-wide one) found in the
// reflection list, with the arguments fixed when it was bound.
class BoundCall {
 public:
  // Null and a log line when the class, the operation or the argument count does not fit.
  // `eventValues`: how many values the event itself hands over (0 for a click).
  static std::optional<BoundCall> Make(Behaviour* target, const std::string& op, std::vector<Value> args,
                                       int eventValues);
  static std::optional<BoundCall> MakeStatic(const std::string& className, const std::string& op,
                                             std::vector<Value> args, int eventValues);
  // False, with a log line naming `what`, once the target or its object has gone.
  static bool StillThere(GameObject* object, Behaviour* target, const std::string& what);
  // Calls it; `eventArgs` stand in for missing fixed arguments when the operation wants them.
  void Call(const std::vector<Value>& eventArgs) const;
  int arity() const { return arity_; }
  bool hasFixedArgs() const { return !args_.empty(); }
  const std::string& describe() const { return what_; }

 private:
  BoundCall() = default;
  GameObject* object_ = nullptr;
  Behaviour* target_ = nullptr;
  ClassInfo* cls_ = nullptr;
  std::string op_;
  std::vector<Value> args_;
  int arity_ = 0;
  bool classWide_ = false;
  std::string what_;
};

// What a control calls when something happens to it (a button's click, a slider's new
// value): plain functions, or operations bound by name as a scene binds them:
//   button->onClick.AddListener(controller, "ButtonPause");
//   slider->onValueChanged.AddListener(controller, "ShootBallBySlider");
// An operation of one argument bound without fixed arguments receives the event's value.
// Code that knows the class binds it typed, checked by the compiler:
//   button->onClick.AddListener(controller, &GameControll::ButtonPause);
template <typename... Args>
class UIEvent {
 public:
  void AddListener(std::function<void(Args...)> fn) {
    auto l = std::make_shared<Listener>();
    l->fn = std::move(fn);
    listeners_.push_back(std::move(l));
  }
  template <typename... V>
  bool AddListener(Behaviour* target, const std::string& op, V&&... args) {
    return Add(BoundCall::Make(target, op, {Value(std::forward<V>(args))...}, kEventValues));
  }
  // A typed binding to an operation taking nothing or the event's own values. Like a binding by
  // name it does nothing (and says so in the log) once its behaviour has gone.
  template <typename T, typename R, typename... A>
  requires(sizeof...(A) == 0 || sizeof...(A) == sizeof...(Args)) void AddListener(T* target,
                                                                                  R (T::*op)(A...)) {
    GameObject* object = target ? target->gameObject() : nullptr;
    AddListener([object, target, op](Args... args) {
      if (!BoundCall::StillThere(object, target, "a typed listener")) return;
      if constexpr (sizeof...(A) == 0)
        (target->*op)();
      else
        (target->*op)(args...);
    });
  }
  template <typename... V>
  bool AddStaticListener(const std::string& className, const std::string& op, V&&... args) {
    return Add(BoundCall::MakeStatic(className, op, {Value(std::forward<V>(args))...}, kEventValues));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  static constexpr bool kValues = (std::is_constructible_v<Value, std::decay_t<Args>> && ...);
  static constexpr int kEventValues = kValues ? static_cast<int>(sizeof...(Args)) : 0;

  void Invoke(Args... args) {
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
      std::shared_ptr<Listener> l = listeners_[i];  // a listener may clear the list
      if (l->fn) {
        l->fn(args...);
      } else if (l->bound) {
        if constexpr (kValues && sizeof...(Args) > 0) {
          if (!l->bound->hasFixedArgs() && l->bound->arity() == static_cast<int>(sizeof...(Args))) {
            l->bound->Call({Value(args)...});
            continue;
          }
        }
        l->bound->Call({});
      }
    }
  }

 private:
  struct Listener {
    std::function<void(Args...)> fn;
    std::optional<BoundCall> bound;
  };
  bool Add(std::optional<BoundCall> b) {
    if (!b) return false;
    auto l = std::make_shared<Listener>();
    l->bound = std::move(b);
    listeners_.push_back(std::move(l));
    return true;
  }
  std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace engine::ui
