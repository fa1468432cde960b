/*
 * Runs timed sequences on C++ coroutines from one shared scheduler. Start puts a frame in a slot
 * and resumes it at once; an awaiter then writes into that slot what the sequence waits for, and
 * the frame and fixed-step passes resume those whose wait is over. Handles pair a slot index with
 * a generation, which Release bumps, so a handle to an ended sequence stays dead when the slot is
 * reused. Sequences and their destructors may call back in here, so no Slot reference may be used
 * across a resume or a destroy.
 */
#include "platform/core/Coroutine.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

// Recycling allocator for sequence frames: size classes of 64 bytes up to 4 KiB, each a
// free list. Frames of a size seen before never touch the heap again.
class FrameAllocator {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 64;
  void* Allocate(std::size_t n) {
    // Rounds up to whole granules: 100 bytes fall in class 2 and get a 128-byte block. The full
    // class size is allocated because a later frame of another size in the class may take the
    // block.
    std::size_t c = (n + kGranule - 1) / kGranule;
    if (c >= kClasses) return ::operator new(n);
    if (Node* f = free_[c]) {
      free_[c] = f->next;
      return f;
    }
    return ::operator new(c* kGranule);
  }
  void Free(void* p, std::size_t n) {
    std::size_t c = (n + kGranule - 1) / kGranule;
    if (c >= kClasses) {
      ::operator delete(p);
      return;
    }
    // The link is stored in the freed block itself, so the list needs no memory of its own. n must
    // be the size given to Allocate, or the block may join the wrong class.
    auto* node = static_cast<Node*>(p);
    node->next = free_[c];
    free_[c] = node;
  }

 private:
  struct Node {
    Node* next;
  };
  Node* free_[kClasses] = {};
};

FrameAllocator& Frames() {
  static FrameAllocator* a = new FrameAllocator();  // outlives every static frame
  return *a;
}

using detail::WaitKind;

struct Slot {
  Coroutine::Handle handle;
  Behaviour* owner = nullptr;
  uint32_t generation = 1;
  WaitKind kind = WaitKind::None;
  bool inUse = false;
  bool running = false;
  bool stopped = false;
  double until = 0;
  int64_t frame = 0;
  bool (*pred)(void*) = nullptr;
  void* ctx = nullptr;
  int waitSlot = -1;
  uint32_t waitGeneration = 0;
  int prevOwned = -1, nextOwned = -1;  // the owner's other sequences
};

struct Entry {
  int slot;
  uint32_t generation;
};

struct Scheduler {
  std::vector<Slot> slots;
  std::vector<int> freeSlots;
  std::vector<Entry> active;
  int running = 0;

  Scheduler() {
    slots.reserve(256);
    freeSlots.reserve(256);
    active.reserve(256);
  }

  bool Live(int slot, uint32_t gen) const {
    return slot >= 0 && static_cast<size_t>(slot) < slots.size() && slots[slot].inUse &&
           slots[slot].generation == gen;
  }

  int Acquire() {
    if (!freeSlots.empty()) {
      int s = freeSlots.back();
      freeSlots.pop_back();
      return s;
    }
    slots.emplace_back();
    return static_cast<int>(slots.size() - 1);
  }

  // Runs the sequence until it waits again; destroys it when it ends or was stopped.
  void Resume(int s) {
    Slot* sl = &slots[s];
    // Cleared first, so a sequence that suspends without recording a wait counts as ready at the
    // next frame pass.
    sl->kind = WaitKind::None;
    sl->running = true;
    Coroutine::Handle h = sl->handle;
    h.resume();
    sl = &slots[s];  // the vector may have grown meanwhile
    sl->running = false;
    if (h.done() || sl->stopped) Release(s);
  }

  void Release(int s);

  bool Ready(const Slot& sl) const {
    switch (sl.kind) {
      case WaitKind::None:
        return true;
      case WaitKind::GameTime:
        return Time::time >= sl.until;
      case WaitKind::RealTime:
        return Time::unscaledTime >= sl.until;
      case WaitKind::Frame:
        // frameCount goes up at the end of Engine::Step, so a wait begun during frame 10 is over
        // in the frame pass of frame 11.
        return Time::frameCount > sl.frame;
      case WaitKind::FixedStep:
        return false;
      case WaitKind::Condition:
        return sl.pred(sl.ctx);
      case WaitKind::Sequence:
        // Also true once the slot holds a newer sequence, as the generation differs. A child
        // started by co_await sits behind its parent in active, so when it ends in a frame pass
        // the parent goes on in the next one.
        return !Live(sl.waitSlot, sl.waitGeneration);
    }
    return false;
  }

  void Compact() {
    size_t out = 0;
    for (Entry e : active)
      if (Live(e.slot, e.generation)) active[out++] = e;
    active.resize(out);
  }

  void Pass(bool fixed) {
    // The count is fixed up front: sequences started during the pass have already run to their
    // first wait in Start and are not looked at until the next pass.
    const size_t n = active.size();
    for (size_t i = 0; i < n; ++i) {
      Entry e = active[i];
      if (!Live(e.slot, e.generation)) continue;
      Slot& sl = slots[e.slot];
      // Found running only when this pass was called from inside that very sequence; a frame that
      // is executing must not be resumed again.
      if (sl.running || sl.stopped) continue;
      bool go = fixed ? sl.kind == WaitKind::FixedStep : Ready(sl);
      if (go) Resume(e.slot);
    }
    Compact();
  }
};

Scheduler& Sched() {
  static Scheduler s;
  return s;
}

}  // namespace

// Behaviour keeps its sequences in a list through their slots, so stopping them touches only
// its own.
class CoroutineAccess {
 public:
  static void Link(Scheduler& sc, Behaviour* b, int s) {
    Slot& sl = sc.slots[s];
    sl.prevOwned = b->lastCoroutine_;
    sl.nextOwned = -1;
    if (b->lastCoroutine_ >= 0)
      sc.slots[b->lastCoroutine_].nextOwned = s;
    else
      b->firstCoroutine_ = s;
    b->lastCoroutine_ = s;
    ++b->coroutines_;
  }
  static void Unlink(Scheduler& sc, Behaviour* b, int s) {
    Slot& sl = sc.slots[s];
    if (sl.prevOwned >= 0)
      sc.slots[sl.prevOwned].nextOwned = sl.nextOwned;
    else
      b->firstCoroutine_ = sl.nextOwned;
    if (sl.nextOwned >= 0)
      sc.slots[sl.nextOwned].prevOwned = sl.prevOwned;
    else
      b->lastCoroutine_ = sl.prevOwned;
    sl.prevOwned = sl.nextOwned = -1;
    --b->coroutines_;
  }
  static int First(const Behaviour* b) { return b->firstCoroutine_; }
};

void Scheduler::Release(int s) {
  Slot& sl = slots[s];
  if (!sl.inUse) return;
  Coroutine::Handle h = sl.handle;
  if (sl.owner) CoroutineAccess::Unlink(*this, sl.owner, s);
  sl.inUse = false;
  sl.handle = {};
  sl.owner = nullptr;
  // From here on old handles and entries in active no longer match, so waiters see the sequence as
  // ended.
  sl.generation++;
  sl.kind = WaitKind::None;
  sl.stopped = false;
  sl.running = false;
  freeSlots.push_back(s);
  // Comes last because the frame's destructors may start or stop sequences: the slot is already
  // free by then, and sl may dangle once the vector grows.
  if (h) h.destroy();
}

void* Coroutine::promise_type::operator new(std::size_t n) { return Frames().Allocate(n); }
void Coroutine::promise_type::operator delete(void* p, std::size_t n) { Frames().Free(p, n); }

void Coroutine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type. The exception ends here: the sequence counts as finished
    // and is released, and one waiting for it goes on.
    throw;
  } catch (const std::exception& e) {
    Log::Write(std::string("Sequence failed: ") + e.what());
  } catch (...) {
    Log::Write("Sequence failed");
  }
}

bool CoroutineHandle::running() const { return Sched().Live(slot, generation); }

void CoroutineHandle::await_suspend(Coroutine::Handle h) const {
  auto& sc = Sched();
  Slot& sl = sc.slots[h.promise().slot];
  sl.kind = WaitKind::Sequence;
  sl.waitSlot = slot;
  sl.waitGeneration = generation;
}

bool Coroutine::Awaiter::await_suspend(Coroutine::Handle h) {
  auto& sc = Sched();
  // Copied out, and the slot is looked up again below, as Start may grow the vector.
  Behaviour* owner = sc.slots[h.promise().slot].owner;
  started = Coroutines::Start(owner, std::move(child));
  if (!started.running()) return false;  // ended without waiting: carry on at once
  Slot& sl = sc.slots[h.promise().slot];
  sl.kind = WaitKind::Sequence;
  sl.waitSlot = started.slot;
  sl.waitGeneration = started.generation;
  return true;
}

namespace detail {
void SetWait(Coroutine::Handle h, WaitKind kind, double value) {
  Slot& sl = Sched().slots[h.promise().slot];
  sl.kind = kind;
  if (kind == WaitKind::Frame) sl.frame = static_cast<int64_t>(value);
  sl.until = value;
}
void SetWaitCondition(Coroutine::Handle h, bool (*pred)(void*), void* ctx) {
  Slot& sl = Sched().slots[h.promise().slot];
  sl.kind = WaitKind::Condition;
  sl.pred = pred;
  sl.ctx = ctx;
}
}  // namespace detail

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
  // An absolute deadline: 0.5 s begun at 12.0 ends at the first frame pass with time at or past
  // 12.5. With 0 it is due at the next frame pass, which can be in the same frame.
  detail::SetWait(h, WaitKind::GameTime, static_cast<double>(Time::time) + seconds);
}
void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
  detail::SetWait(h, WaitKind::RealTime, static_cast<double>(Time::unscaledTime) + seconds);
}
void NextFrame::await_suspend(Coroutine::Handle h) const {
  detail::SetWait(h, WaitKind::Frame, static_cast<double>(Time::frameCount));
}
void WaitForFixedUpdate::await_suspend(Coroutine::Handle h) const {
  detail::SetWait(h, WaitKind::FixedStep, 0);
}

CoroutineHandle Coroutines::Start(Behaviour* owner, Coroutine c) {
  auto& sc = Sched();
  Coroutine::Handle h = c.Release();
  if (!h) return {};
  int s = sc.Acquire();
  Slot& sl = sc.slots[s];
  sl.handle = h;
  sl.owner = owner;
  sl.inUse = true;
  sl.kind = WaitKind::None;
  sl.stopped = false;
  h.promise().slot = s;
  if (owner) CoroutineAccess::Link(sc, owner, s);
  // Taken before Resume: if the sequence ends without waiting, Release bumps the generation, and
  // this handle then reports it as not running.
  CoroutineHandle handle{s, sl.generation};
  sc.active.push_back({s, sl.generation});
  // Runs at once up to its first wait, like the engine it mirrors.
  sc.Resume(s);
  return handle;
}

void Coroutines::Stop(CoroutineHandle h) {
  auto& sc = Sched();
  if (!sc.Live(h.slot, h.generation)) return;
  Slot& sl = sc.slots[h.slot];
  // A frame can't be destroyed while it executes, so Resume releases it when control comes back.
  if (sl.running) {
    sl.stopped = true;  // it ends at its next wait
    return;
  }
  sc.Release(h.slot);
}

void Coroutines::StopAll(Behaviour* owner) {
  auto& sc = Sched();
  // In start order. Ending a sequence runs its frame's destructors, which may start or stop
  // others of the same owner: the walk goes on from the next one if it is still there, and
  // otherwise starts over (the ones still running stay, marked to end at their next wait).
  for (int s = CoroutineAccess::First(owner); s >= 0;) {
    Slot& sl = sc.slots[s];
    const int next = sl.nextOwned;
    // Noted before Release, whose destructors may end the next sequence and refill its slot.
    const uint32_t nextGen = next >= 0 ? sc.slots[next].generation : 0;
    if (sl.running) {
      sl.stopped = true;
      s = next;
      continue;
    }
    sc.Release(s);
    if (next >= 0 && sc.Live(next, nextGen) && sc.slots[next].owner == owner)
      s = next;
    else
      s = next >= 0 ? CoroutineAccess::First(owner) : -1;
  }
}

void Coroutines::RunFixedStep() { Sched().Pass(true); }
void Coroutines::RunFrame() { Sched().Pass(false); }

int Coroutines::ActiveCount() {
  auto& sc = Sched();
  int n = 0;
  for (auto& s : sc.slots) n += s.inUse;
  return n;
}

void Coroutines::Reset() {
  auto& sc = Sched();
  // The size is read anew each round, since destructors may add slots. Running sequences are left
  // alone, as their frames are still executing.
  for (size_t i = 0; i < sc.slots.size(); ++i)
    if (sc.slots[i].inUse && !sc.slots[i].running) sc.Release(static_cast<int>(i));
  sc.Compact();
}

}  // namespace engine
