#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Behaviour;

// A timed sequence: a function returning Coroutine, started with Behaviour::StartCoroutine.
// Frames come from a recycling allocator, so steady play allocates nothing.
class Coroutine {
 public:
  struct promise_type {
    int slot = -1;
    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : h_(h) {}
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { Reset(); }

  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // `co_await Other();` runs Other as a sequence of the same behaviour and waits for it.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// A started sequence. Awaiting it waits until it ends (or is stopped).
struct CoroutineHandle {
  int slot = -1;
  uint32_t generation = 0;
  bool running() const;
  explicit operator bool() const { return running(); }
  bool await_ready() const { return !running(); }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const {}
};

struct Coroutine::Awaiter {
  Coroutine child;
  CoroutineHandle started{};
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Coroutine::Handle h);
  void await_resume() const noexcept {}
};
inline Coroutine::Awaiter Coroutine::operator co_await() && { return Awaiter{std::move(*this)}; }

namespace detail {
enum class WaitKind : uint8_t { None, GameTime, RealTime, Frame, FixedStep, Condition, Sequence };
void SetWait(Coroutine::Handle h, WaitKind kind, double value);
void SetWaitCondition(Coroutine::Handle h, bool (*pred)(void*), void* ctx);
}  // namespace detail

// Game time: stands still while the time scale is 0.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

// Real time: goes on while the game is paused.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume at the next physics step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume once the condition holds (checked once a frame). The callable lives in the
// sequence's frame, so waiting allocates nothing.
template <typename F>
struct WaitUntil {
  F pred;
  explicit WaitUntil(F f) : pred(std::move(f)) {}
  bool await_ready() { return pred(); }
  void await_suspend(Coroutine::Handle h) {
    detail::SetWaitCondition(
        h, [](void* c) -> bool { return (*static_cast<F*>(c))(); }, &pred);
  }
  void await_resume() const noexcept {}
};
template <typename F>
WaitUntil(F) -> WaitUntil<F>;

// The scheduler behind the sequences; driven by the frame loop.
class Coroutines {
 public:
  static CoroutineHandle Start(Behaviour* owner, Coroutine c);
  static void Stop(CoroutineHandle h);
  static void StopAll(Behaviour* owner);
  static void RunFixedStep();
  static void RunFrame();
  static int ActiveCount();
  static void Reset();  // drops every sequence (a new in-process run)
};

}  // namespace engine
