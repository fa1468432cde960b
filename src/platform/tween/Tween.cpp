/*
 * Runs timed changes of transforms and alpha values, and delayed calls, from one shared pool of
 * slots. A factory fills a slot and returns a handle made of its index and generation, through
 * which the caller then sets the delay, ease, clock and callback. Each late frame, Update spends
 * the delay, captures the start value, writes the eased value and, at the end, frees the slot
 * before running its callback. Freeing raises the generation, so old handles stop matching. Slots
 * live in a vector that can grow, so a slot pointer must not be kept across the creation of
 * another tween.
 */
#include "platform/tween/Tween.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Fadable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

enum class Kind { Scale, Move, LocalMove, Rotate, Fade, Call };

struct Slot {
  bool inUse = false;
  uint32_t generation = 1;
  Kind kind = Kind::Call;
  const void* target = nullptr;
  GameObject* owner = nullptr;
  uint64_t ownerId = 0;  // an address can be reused by a later object; the id cannot
  Transform* transform = nullptr;
  Fadable* fadable = nullptr;
  Vector3 from{}, to{};
  float fromF = 0, toF = 0;
  float duration = 0, elapsed = 0, delay = 0;
  bool realTime = false;
  bool started = false;
  Ease ease = Ease::OutQuad;
  std::function<void()> onComplete;
};

// Maps progress 0..1 to a blend factor that is 0 at the start and 1 at the end. The Back curves
// leave that range on the way: at t = 0.5 OutBack gives about 1.088 and InBack about -0.088.
float Apply(Ease e, float t) {
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      return c3 * t * t * t - c1 * t * t;
    }
  }
  return t;
}

struct System : EngineSystem {
  std::vector<Slot> slots;
  std::vector<int> freeSlots;
  System() {
    slots.reserve(64);
    Engine::AddSystem(this);
  }
  void OnLateFrame() override { Tweens::Update(); }
  void OnRunReset() override { Tweens::KillAll(); }

  // Null for a handle whose tween has ended, even when the slot is in use again: a handle with
  // generation 1 no longer matches once Free has made it 2.
  Slot* Get(int s, uint32_t gen) {
    if (s < 0 || static_cast<size_t>(s) >= slots.size()) return nullptr;
    Slot& sl = slots[s];
    return sl.inUse && sl.generation == gen ? &sl : nullptr;
  }
  std::pair<int, Slot*> Acquire() {
    int s;
    if (!freeSlots.empty()) {
      s = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slots.emplace_back();
      s = static_cast<int>(slots.size() - 1);
    }
    Slot& sl = slots[s];
    // The generation must survive the reset; a fresh Slot starts at 1 again and could match an old
    // handle.
    uint32_t gen = sl.generation;
    sl = Slot{};
    sl.generation = gen;
    sl.inUse = true;
    return {s, &sl};
  }
  void Free(int s) {
    Slot& sl = slots[s];
    sl.inUse = false;
    sl.generation++;
    // Releases whatever the callback captured now, not when the slot is next used.
    sl.onComplete = nullptr;
    freeSlots.push_back(s);
  }
};

// Built on first use, which is also when the system registers with the engine for its frame and
// reset calls.
System& Sys() {
  static System s;
  return s;
}

// A tween without an owner always passes, so its target must outlive it or be killed by hand.
bool TargetAlive(const Slot& sl) { return sl.owner == nullptr || GameObject::IsAlive(sl.owner, sl.ownerId); }

// Runs when the tween starts moving, not when it is created, so changes made to the target during
// the delay are taken into account.
void Capture(Slot& sl) {
  switch (sl.kind) {
    case Kind::Scale:
      sl.from = sl.transform->localScale();
      break;
    case Kind::Move:
      sl.from = sl.transform->position();
      break;
    case Kind::LocalMove:
      sl.from = sl.transform->localPosition();
      break;
    case Kind::Rotate:
      sl.fromF = sl.transform->localRotation();
      break;
    case Kind::Fade:
      sl.fromF = sl.fadable->alpha();
      break;
    case Kind::Call:
      break;
  }
}

// Writes the value at blend factor k, unclamped so that the Back curves can overshoot. From 10 to
// 20, k = 1.088 gives 10.88 above the start, that is 20.88.
void Set(Slot& sl, float k) {
  Vector3 v = sl.from + (sl.to - sl.from) * k;
  switch (sl.kind) {
    case Kind::Scale:
      sl.transform->SetLocalScale(v);
      break;
    case Kind::Move:
      sl.transform->SetPosition(v);
      break;
    case Kind::LocalMove:
      sl.transform->SetLocalPosition(v);
      break;
    case Kind::Rotate:
      sl.transform->SetLocalRotation(sl.fromF + (sl.toF - sl.fromF) * k);
      break;
    case Kind::Fade:
      sl.fadable->SetAlpha(sl.fromF + (sl.toF - sl.fromF) * k);
      break;
    case Kind::Call:
      break;
  }
}

}  // namespace

class TweenAccess {
 public:
  static Tween Make(int s, uint32_t g) { return Tween(s, g); }
};

namespace {
// Takes a slot and fills the parts common to all kinds; the caller sets the target pointer and end
// value through `out` straight away, before any other tween is made. A negative duration becomes
// 0, which finishes on the first step after the delay.
Tween NewTween(Kind kind, const void* target, GameObject* owner, float duration, Slot** out) {
  auto& sys = Sys();
  auto [s, sl] = sys.Acquire();
  sl->kind = kind;
  sl->target = target;
  sl->owner = owner;
  sl->ownerId = owner ? owner->instanceId() : 0;
  sl->duration = duration < 0 ? 0 : duration;
  *out = sl;
  return TweenAccess::Make(s, sl->generation);
}
}  // namespace

// Like the other setters, does nothing on an ended tween but still returns the handle, so chains
// stay valid. A second call replaces the first callback.
Tween& Tween::OnComplete(std::function<void()> done) {
  if (Slot* sl = Sys().Get(slot_, generation_)) sl->onComplete = std::move(done);
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (Slot* sl = Sys().Get(slot_, generation_)) sl->delay = seconds;
  return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (Slot* sl = Sys().Get(slot_, generation_)) sl->realTime = ignoreTimeScale;
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  if (Slot* sl = Sys().Get(slot_, generation_)) sl->ease = ease;
  return *this;
}
bool Tween::IsActive() const { return Sys().Get(slot_, generation_) != nullptr; }

// With `complete`, jumps to the end value and runs the callback, even if the delay is still
// running. Without it, or when the owner is gone, the tween just stops and the callback is
// dropped.
void Tween::Kill(bool complete) {
  auto& sys = Sys();
  Slot* sl = sys.Get(slot_, generation_);
  if (!sl) return;
  std::function<void()> done;
  if (complete && TargetAlive(*sl)) {
    if (!sl->started) Capture(*sl);
    Set(*sl, 1.f);
    done = std::move(sl->onComplete);
  }
  // Freed before the callback runs, so inside it this handle is already inactive and the slot can
  // be reused.
  sys.Free(slot_);
  if (done) done();
}

namespace {
Tween TransformTween(Kind kind, Transform* t, Vector3 to, float d) {
  Slot* sl;
  Tween tw = NewTween(kind, t, t->gameObject(), d, &sl);
  sl->transform = t;
  sl->to = to;
  return tw;
}
}  // namespace

Tween Tweens::Scale(Transform* t, Vector3 to, float d) { return TransformTween(Kind::Scale, t, to, d); }
Tween Tweens::Move(Transform* t, Vector3 to, float d) { return TransformTween(Kind::Move, t, to, d); }
Tween Tweens::LocalMove(Transform* t, Vector3 to, float d) {
  return TransformTween(Kind::LocalMove, t, to, d);
}
Tween Tweens::Rotate(Transform* t, float to, float d) {
  Slot* sl;
  Tween tw = NewTween(Kind::Rotate, t, t->gameObject(), d, &sl);
  sl->transform = t;
  sl->toF = to;
  return tw;
}
Tween Tweens::Fade(Fadable* f, float to, float d, GameObject* owner) {
  Slot* sl;
  Tween tw = NewTween(Kind::Fade, f, owner, d, &sl);
  sl->fadable = f;
  sl->toF = to;
  return tw;
}
// A tween with no target and zero duration: once the delay is spent, its first step completes it
// and runs the call. It follows scaled time unless SetUpdate(true) is applied.
Tween Tweens::DelayedCall(float delay, std::function<void()> call) {
  Slot* sl;
  Tween tw = NewTween(Kind::Call, nullptr, nullptr, 0, &sl);
  sl->delay = delay;
  sl->onComplete = std::move(call);
  return tw;
}

// Matches by address: the Transform for movement, scale and rotation, the Fadable pointer for
// fades, so killing by one does not stop the other. Null matches nothing, which leaves delayed
// calls alone. Returns how many were killed.
int Tweens::Kill(const void* target, bool complete) {
  auto& sys = Sys();
  int n = 0;
  for (size_t i = 0; i < sys.slots.size(); ++i) {
    Slot& sl = sys.slots[i];
    if (!sl.inUse || sl.target != target || !target) continue;
    TweenAccess::Make(static_cast<int>(i), sl.generation).Kill(complete);
    ++n;
  }
  return n;
}

// Targets stay at their current values and no callback runs.
void Tweens::KillAll() {
  auto& sys = Sys();
  for (size_t i = 0; i < sys.slots.size(); ++i)
    if (sys.slots[i].inUse) sys.Free(static_cast<int>(i));
}

// Tweens still waiting out their delay count too.
int Tweens::ActiveCount() {
  int n = 0;
  for (auto& s : Sys().slots) n += s.inUse;
  return n;
}

void Tweens::Update() {
  auto& sys = Sys();
  const size_t n = sys.slots.size();  // tweens started by a completion wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Slot& sl = sys.slots[i];
    if (!sl.inUse) continue;
    // Checked before anything touches the target, since its pointer may dangle once the owner is
    // gone. The callback is dropped with it.
    if (!TargetAlive(sl)) {
      sys.Free(static_cast<int>(i));
      continue;
    }
    float dt = sl.realTime ? Time::unscaledDeltaTime : Time::deltaTime;
    if (sl.delay > 0) {
      sl.delay -= dt;
      if (sl.delay > 0) continue;
      // Time left over from the delay goes into the motion: a delay of 0.1 with a 0.25 step starts
      // the tween 0.15 in.
      dt = -sl.delay;
      sl.delay = 0;
    }
    if (!sl.started) {
      Capture(sl);
      sl.started = true;
    }
    sl.elapsed += dt;
    // Zero duration must not reach the division; it counts as finished.
    float t = sl.duration <= 0 ? 1.f : sl.elapsed / sl.duration;
    if (t > 1) t = 1;
    Set(sl, Apply(sl.ease, t));
    if (t >= 1) {
      // Moved out first because Free clears it. The final value is already set when it runs, and
      // `sl` must not be used afterwards.
      std::function<void()> done = std::move(sys.slots[i].onComplete);
      sys.Free(static_cast<int>(i));
      if (done) done();  // may start new tweens; slots may move
    }
  }
}

}  // namespace engine
