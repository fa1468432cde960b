#include "platform/core/Behaviour.h"

#include "platform/core/Log.h"
#include "core/ObjectRegistry.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::Update() { noUpdate_ = true; }
void Behaviour::FixedUpdate() { noFixedUpdate_ = true; }

void Behaviour::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (destroyed_ || !gameObject_->activeInHierarchy()) return;
  if (e) {
    if (!awoken_) RunAwake();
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
  EngineDisable();
  OnDisable();
}

void Behaviour::RunDestroy() {
  if (destroyed_) return;
  if (live_) RunDisable();
  if (coroutines_ > 0) Coroutines::StopAll(this);
  destroyed_ = true;
  if (awoken_) OnDestroy();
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
