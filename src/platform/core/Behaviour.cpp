/*
 * Drives a component through its life cycle, with flags that keep each stage from running twice.
 * Enabling queues a first start or joins the update lists in ObjectRegistry; disabling leaves them
 * and ends coroutines and subscriptions.
 */
#include "platform/core/Behaviour.h"

#include <algorithm>

#include "core/ObjectRegistry.h"
#include "platform/core/Log.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::Update() { noUpdate_ = true; }
void Behaviour::FixedUpdate() { noFixedUpdate_ = true; }

void Behaviour::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // The flag is stored even while the object is inactive, but no hook runs.
  if (destroyed_ || !gameObject_->activeInHierarchy()) return;
  if (e) {
    if (!awoken_) RunAwake();
    // Awake may itself call SetEnabled: off leaves enabled_ false, and off then on has already run
    // RunEnable, so both flags are read again.
    if (!live_ && enabled_) RunEnable();
  } else if (live_) {
    RunDisable();
  }
}

void Behaviour::RunAwake() {
  awoken_ = true;
  Awake();
}

void Behaviour::RunEnable() {
  // Set before the hooks, so that SetEnabled(false) inside OnEnable reaches RunDisable.
  live_ = true;
  auto& w = ObjectRegistry::Get();
  EngineEnable();
  OnEnable();
  if (!live_) return;  // switched off again inside OnEnable
  if (!started_) {
    w.AddStart(this);
  } else {
    w.AddUpdate(this);
    w.AddFixed(this);
  }
}

void Behaviour::RunDisable() {
  live_ = false;
  auto& w = ObjectRegistry::Get();
  w.RemoveUpdate(this);
  w.RemoveFixed(this);
  w.RemoveStart(this);
  // A switched-off object runs no sequences: pools depend on it.
  if (coroutines_ > 0) Coroutines::StopAll(this);
  DropSubscriptions();
  EngineDisable();
  OnDisable();
}

void Behaviour::RunDestroy() {
  if (destroyed_) return;
  if (live_) RunDisable();
  if (coroutines_ > 0) Coroutines::StopAll(this);
  // Set before OnDestroy, so a coroutine started there is refused and SetEnabled runs no hooks.
  destroyed_ = true;
  DropSubscriptions();
  if (awoken_) OnDestroy();
}

void Behaviour::Track(Subscription* slot) {
  // A slot listened through twice is listed once.
  if (std::find(subscriptions_.begin(), subscriptions_.end(), slot) == subscriptions_.end())
    subscriptions_.push_back(slot);
}

void Behaviour::DropSubscriptions() {
  for (Subscription* s : subscriptions_) s->Drop();
  subscriptions_.clear();  // keeps its room: a pooled object listens again without allocating
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine c) {
  if (!c) return {};
  if (!isActiveAndEnabled() || destroyed_) {
    Log::Write("Coroutine couldn't be started because the game object '" + gameObject_->name() +
               "' is inactive!");
    return {};
  }
  return Coroutines::Start(this, std::move(c));
}

void Behaviour::StopCoroutine(CoroutineHandle h) { Coroutines::Stop(h); }

void Behaviour::StopAllCoroutines() {
  if (coroutines_ > 0) Coroutines::StopAll(this);
}

}  // namespace engine
