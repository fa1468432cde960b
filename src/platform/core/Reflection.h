#pragma once
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Value.h"

namespace engine {

class Behaviour;

// What buttons and the driver may reach on a class, by the names the game gives them.
struct ClassInfo {
  struct Field {
    bool classWide = false;
    std::function<Value(Behaviour*)> get;
    std::function<bool(Behaviour*, const Value&)> set;  // false: the value does not fit
  };
  struct Op {
    bool classWide = false;
    int arity = 0;
    std::function<Value(Behaviour*, const std::vector<Value>&, bool& ok)> call;
  };
  std::string name;
  std::function<Behaviour*()> instance;  // the live instance, when the class has one
  std::map<std::string, Field> fields;
  std::map<std::string, Op> ops;
};

class Reflection {
 public:
  static ClassInfo& Register(const std::string& name, std::type_index type);
  static ClassInfo* Find(const std::string& name);
  static ClassInfo* Of(const Behaviour* b);
  // The first live behaviour of that class in scene order (the active scene's roots, then the
  // kept objects', depth first; inactive objects count), or null: how a class without a
  // class-wide instance is reached.
  static Behaviour* FirstLive(const ClassInfo& cls);
  // The class's instance when it has one, else its first live behaviour.
  static Behaviour* Resolve(const ClassInfo& cls);
  static const std::map<std::string, ClassInfo>& All();
};

namespace detail {
template <typename T>
std::decay_t<T> Arg(const std::vector<Value>& args, size_t i, bool& ok) {
  std::decay_t<T> v{};
  if (i >= args.size() || !FromValue(args[i], v)) ok = false;
  return v;
}
template <typename R, typename... A, typename F, size_t... I>
Value Invoke(F&& f, const std::vector<Value>& args, bool& ok, std::index_sequence<I...>) {
  std::tuple<std::decay_t<A>...> vals{Arg<A>(args, I, ok)...};
  if (!ok) return {};
  if constexpr (std::is_void_v<R>) {
    f(std::get<I>(vals)...);
    return {};
  } else {
    return ToValue(f(std::get<I>(vals)...));
  }
}
}  // namespace detail

// Registration, written once per class next to its code:
//   static const bool reflected = engine::Reflect<GameControll>("GameControll")
//       .Instance(&GameControll::instane).Field("totalBall", &GameControll::totalBall)
//       .Op("StartPlay", &GameControll::StartPlay).Reset([] { ... });
template <typename T>
class Reflect {
 public:
  explicit Reflect(const std::string& name) : info_(Reflection::Register(name, typeid(T))) {}

  Reflect& Instance(T** slot) {
    info_.instance = [slot]() -> Behaviour* { return *slot; };
    return *this;
  }
  template <typename F>
  Reflect& InstanceBy(F f) {
    info_.instance = [f]() -> Behaviour* { return f(); };
    return *this;
  }

  // A field of the class or of one of its bases.
  template <typename M, typename B>
  requires std::is_base_of_v<B, T> Reflect& Field(const std::string& name, M B::*member) {
    static_assert(!std::is_pointer_v<M>, "a pointer field would read as a bool: register a Getter");
    ClassInfo::Field fd;
    fd.get = [member](Behaviour* b) { return ToValue(static_cast<T*>(b)->*member); };
    fd.set = [member](Behaviour* b, const Value& v) { return FromValue(v, static_cast<T*>(b)->*member); };
    info_.fields[name] = std::move(fd);
    return *this;
  }
  template <typename V>
  Reflect& Field(const std::string& name, V* classWide) {
    static_assert(!std::is_pointer_v<V>, "a pointer field would read as a bool: register a Getter");
    ClassInfo::Field fd;
    fd.classWide = true;
    fd.get = [classWide](Behaviour*) { return ToValue(*classWide); };
    fd.set = [classWide](Behaviour*, const Value& v) { return FromValue(v, *classWide); };
    info_.fields[name] = std::move(fd);
    return *this;
  }
  // A read-only field computed by a function of the instance.
  template <typename F>
  Reflect& Getter(const std::string& name, F f) {
    ClassInfo::Field fd;
    fd.get = [f](Behaviour* b) { return ToValue(f(static_cast<T*>(b))); };
    info_.fields[name] = std::move(fd);
    return *this;
  }

  template <typename R, typename B, typename... A>
  requires std::is_base_of_v<B, T> Reflect& Op(const std::string& name, R (B::*op)(A...)) {
    ClassInfo::Op o;
    o.arity = sizeof...(A);
    o.call = [op](Behaviour* b, const std::vector<Value>& args, bool& ok) {
      T* self = static_cast<T*>(b);
      return detail::Invoke<R, A...>([&](auto&&... xs) -> R { return (self->*op)(xs...); }, args, ok,
                                     std::index_sequence_for<A...>{});
    };
    info_.ops[name] = std::move(o);
    return *this;
  }
  template <typename R, typename... A>
  Reflect& Op(const std::string& name, R (*op)(A...)) {
    ClassInfo::Op o;
    o.classWide = true;
    o.arity = sizeof...(A);
    o.call = [op](Behaviour*, const std::vector<Value>& args, bool& ok) {
      return detail::Invoke<R, A...>([&](auto&&... xs) -> R { return op(xs...); }, args, ok,
                                     std::index_sequence_for<A...>{});
    };
    info_.ops[name] = std::move(o);
    return *this;
  }

  // A read-only class-wide field computed by a function.
  template <typename F>
  Reflect& ClassGetter(const std::string& name, F f) {
    ClassInfo::Field fd;
    fd.classWide = true;
    fd.get = [f](Behaviour*) { return ToValue(f()); };
    info_.fields[name] = std::move(fd);
    return *this;
  }

  // An operation of no arguments computed by a function of the instance, for results that
  // need translating (an object answers with its name).
  template <typename F>
  Reflect& OpBy(const std::string& name, F f) {
    ClassInfo::Op o;
    o.call = [f](Behaviour* b, const std::vector<Value>&, bool&) -> Value {
      if constexpr (std::is_void_v<decltype(f(static_cast<T*>(b)))>) {
        f(static_cast<T*>(b));
        return {};
      } else {
        return ToValue(f(static_cast<T*>(b)));
      }
    };
    info_.ops[name] = std::move(o);
    return *this;
  }

  // A timed sequence: calling it by name starts it on the behaviour, when its object is active.
  template <typename B, typename... A>
  requires std::is_base_of_v<B, T> Reflect& Sequence(const std::string& name, Coroutine (B::*seq)(A...)) {
    ClassInfo::Op o;
    o.arity = sizeof...(A);
    o.call = [seq](Behaviour* b, const std::vector<Value>& args, bool& ok) {
      T* self = static_cast<T*>(b);
      return detail::Invoke<void, A...>(
          [&](auto&&... xs) {
            if (self->isActiveAndEnabled()) self->StartCoroutine((self->*seq)(xs...));
          },
          args, ok, std::index_sequence_for<A...>{});
    };
    info_.ops[name] = std::move(o);
    return *this;
  }

  // How the class-wide fields go back to their first values for a new in-process run.
  Reflect& Reset(std::function<void()> reset) {
    Engine::RegisterReset(std::move(reset));
    return *this;
  }

  operator bool() const { return true; }  // NOLINT: lets a registration be a static bool

 private:
  ClassInfo& info_;
};

}  // namespace engine
