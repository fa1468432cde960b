#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using EventToken = uint64_t;

class EventBase {
 public:
  virtual void Remove(EventToken t) = 0;

 protected:
  ~EventBase() = default;
};

// One handler on one event, removed when the subscription is dropped, reassigned or destroyed.
// Behaviours get theirs from Behaviour::Listen, which also drops it on disable and destroy.
class Subscription {
 public:
  Subscription() = default;
  Subscription(EventBase& e, EventToken t) : event_(&e), token_(t) {}
  Subscription(Subscription&& o) noexcept : event_(o.event_), token_(o.token_) { o.event_ = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Drop();
      event_ = o.event_;
      token_ = o.token_;
      o.event_ = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Drop(); }

  void Drop() {
    if (!event_) return;
    EventBase* e = event_;
    event_ = nullptr;
    e->Remove(token_);
  }
  bool active() const { return event_ != nullptr; }

 private:
  EventBase* event_ = nullptr;
  EventToken token_ = 0;
};

// Multicast event. A handler may subscribe or unsubscribe (itself or others) while the event
// is raised: removals take effect at once, additions from the next raise.
template <typename... Args>
class Event final : public EventBase {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = EventToken;

  Token Add(Handler h) {
    Token t = ++next_;
    handlers_.push_back({t, std::move(h)});
    return t;
  }
  Token operator+=(Handler h) { return Add(std::move(h)); }
  // The handler stays until the returned subscription goes.
  [[nodiscard]] Subscription Subscribe(Handler h) { return Subscription(*this, Add(std::move(h))); }
  void Remove(Token t) override {
    for (auto& e : handlers_)
      if (e.token == t) {
        e.token = 0;
        dirty_ = true;
      }
    if (raising_ == 0) Compact();
  }
  void operator-=(Token t) { Remove(t); }
  void Clear() {
    for (auto& e : handlers_) e.token = 0;
    dirty_ = true;
    if (raising_ == 0) Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& e : handlers_) n += e.token != 0;
    return n;
  }
  void Invoke(Args... args) {
    ++raising_;
    const size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) {
      if (handlers_[i].token == 0) continue;
      // Copy: the handler may remove itself, and a push_back may move the vector.
      Handler h = handlers_[i].fn;
      h(args...);
    }
    if (--raising_ == 0) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    Token token;
    Handler fn;
  };
  void Compact() {
    if (!dirty_) return;
    std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
    dirty_ = false;
  }
  std::vector<Entry> handlers_;
  Token next_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
