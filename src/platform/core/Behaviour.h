#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace engine {

class Collider2D;
struct Collision2D;

// Base of every component. The engine calls the life-cycle operations in its usual order:
// Awake when the object first becomes active, then OnEnable; Start once, before the first
// Update after that; OnDisable when it stops being active and enabled; OnDestroy at the end.
class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour();

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return gameObject_->transform(); }
  const std::string& name() const { return gameObject_->name(); }
  const std::string& tag() const { return gameObject_->tag(); }
  bool CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

  template <typename T>
  T* GetComponent() const {
    return gameObject_->GetComponent<T>();
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
  }

  CoroutineHandle StartCoroutine(Coroutine c);
  void StopCoroutine(CoroutineHandle h);
  void StopAllCoroutines();
  int runningCoroutines() const { return coroutines_; }

  // Subscribes a handler to an event through a slot the behaviour holds. The subscription is
  // dropped when the behaviour is disabled or destroyed (or by slot.Drop()), so no handler
  // outlives its object; listening again through the slot replaces the handler.
  template <typename... A, typename F>
  void Listen(Subscription& slot, Event<A...>& event, F&& handler) {
    slot = event.Subscribe(std::forward<F>(handler));
    Track(&slot);
  }

  // Life cycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();       // the base marks the behaviour as having no frame step
  virtual void FixedUpdate();  // likewise for the physics step
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Engine-side hooks for built-in components (colliders, renderers): they run alongside the
  // game-facing calls and are not meant for game code.
  virtual void EngineEnable() {}
  virtual void EngineDisable() {}

  // What the frame's drawing walk takes it for, without a cast per behaviour: set once by the
  // engine's base classes of renderers and canvases.
  enum class DrawRole : uint8_t { None, Renderer, Canvas };
  DrawRole drawRole() const { return drawRole_; }

 protected:
  explicit Behaviour(DrawRole role) : drawRole_(role) {}

 private:
  friend class GameObject;
  friend class ObjectRegistry;
  friend class Coroutines;
  friend class CoroutineAccess;
  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunDestroy();
  void Track(Subscription* slot);
  void DropSubscriptions();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // enabled and active: OnEnable ran, OnDisable not yet
  bool destroyed_ = false;
  bool noUpdate_ = false;
  bool noFixedUpdate_ = false;
  DrawRole drawRole_ = DrawRole::None;
  int updateIndex_ = -1;
  int fixedIndex_ = -1;
  int startIndex_ = -1;
  int coroutines_ = 0;
  int firstCoroutine_ = -1, lastCoroutine_ = -1;  // its sequences' slots, in start order
  std::vector<Subscription*> subscriptions_;
};

}  // namespace engine
