/*
 * Runs one frame of the game in a fixed order and passes the app's life-cycle calls to live
 * behaviours and then to systems. Step moves the clocks, spends game time in fixed steps, does the
 * per-frame work, and then carries out queued destroys and a pending scene load before rendering.
 * FrameScope gives calls made between frames the same delay. The systems list and scope count live
 * in ObjectRegistry, while State keeps the leftover step time, the quit flag and the reset
 * callbacks.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <vector>

#include "core/ObjectRegistry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
struct State {
  // Game time not yet spent on fixed steps, carried from frame to frame.
  float accumulator = 0;
  bool quit = false;
  std::vector<std::function<void()>> resets;
};
State& S() {
  static State s;
  return s;
}

template <typename F>
void ForEachLiveBehaviour(F&& f) {
  // Gathered in full before the first call, so a handler that creates or moves objects does not
  // disturb the scene walk.
  std::vector<Behaviour*> all;
  for (Scene* s : {&SceneManager::DontDestroyOnLoadScene(), &SceneManager::GetActiveScene()}) {
    for (GameObject* g : s->GetRootGameObjects()) {
      std::vector<Behaviour*> found;
      g->GetComponentsInChildren<Behaviour>(found, false);
      for (Behaviour* b : found)
        if (b->isActiveAndEnabled()) all.push_back(b);
    }
  }
  for (Behaviour* b : all) f(b);
}
}  // namespace

void Engine::Step(float realDelta) {
  auto& w = ObjectRegistry::Get();
  auto& st = S();
  w.inFrame = true;
  Time::unscaledDeltaTime = realDelta;
  Time::unscaledTime += realDelta;
  Time::deltaTime = std::min(realDelta, Time::maximumDeltaTime) * Time::timeScale;
  Time::time += Time::deltaTime;

  w.RunPendingStarts();
  // With a fixed step of 0.02, a frame of 0.05 s runs two steps and leaves 0.01 for the next
  // frame.
  st.accumulator += Time::deltaTime;
  // A tiny tolerance keeps 50 steps a second of game time exact under float sums.
  while (Time::timeScale > 0 && st.accumulator + 1e-6f >= Time::fixedDeltaTime) {
    st.accumulator -= Time::fixedDeltaTime;
    Time::fixedTime += Time::fixedDeltaTime;
    Time::inFixedTimeStep = true;
    w.RunFixedUpdates();
    Coroutines::RunFixedStep();
    // Indexed with the size read anew, since a system may add another during its turn and move the
    // vector's storage.
    for (size_t i = 0; i < w.systems.size(); ++i) w.systems[i]->OnFixedStep();
    Time::inFixedTimeStep = false;
  }
  // The tolerance can take slightly more than was there, leaving a tiny negative rest.
  if (st.accumulator < 0) st.accumulator = 0;

  w.RunPendingStarts();
  w.RunUpdates();
  Coroutines::RunFrame();
  for (size_t i = 0; i < w.systems.size(); ++i) w.systems[i]->OnLateFrame();
  w.FlushDestroyed();
  w.inFrame = false;
  SceneManager::ProcessPendingLoad();
  // What the new scene's objects destroyed while waking goes with this frame, inside a frame
  // scope as well, so N frames in one driver command run as N commands of one frame each.
  w.FlushDestroyed();
  for (size_t i = 0; i < w.systems.size(); ++i) w.systems[i]->OnRender();
  Time::frameCount++;
}

FrameScope::FrameScope() { ++ObjectRegistry::Get().scopes; }

FrameScope::~FrameScope() {
  auto& w = ObjectRegistry::Get();
  // An inner scope leaves the work to the outermost one, and a scope closed inside a frame leaves
  // it to the frame's end.
  if (--w.scopes > 0 || w.deferring()) return;
  w.FlushDestroyed();
  SceneManager::ProcessPendingLoad(false);
}

int64_t Engine::frame() { return Time::frameCount; }
bool Engine::inFrame() { return ObjectRegistry::Get().inFrame; }

void Engine::AddSystem(EngineSystem* s) {
  auto& v = ObjectRegistry::Get().systems;
  if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}

void Engine::RemoveSystem(EngineSystem* s) { std::erase(ObjectRegistry::Get().systems, s); }

void Engine::RegisterReset(std::function<void()> reset) { S().resets.push_back(std::move(reset)); }

void Engine::ResetRun() {
  auto& w = ObjectRegistry::Get();
  SceneManager::UnloadAll();
  w.FlushDestroyed();
  Coroutines::Reset();
  w.pendingStarts.clear();
  Time::Reset();
  S().accumulator = 0;
  S().quit = false;
  // Runs once the old objects are unloaded and time is reset. A reset must not register another,
  // as that could move the vector being walked.
  for (auto& r : S().resets) r();
  for (size_t i = 0; i < w.systems.size(); ++i) w.systems[i]->OnRunReset();
}

namespace {
template <class F>
void ForEachSystem(F&& f) {
  const std::vector<EngineSystem*> systems = ObjectRegistry::Get().systems;  // one may leave
  for (EngineSystem* s : systems) f(s);
}
}  // namespace

void Engine::SendApplicationPause(bool paused) {
  ForEachLiveBehaviour([&](Behaviour* b) { b->OnApplicationPause(paused); });
  ForEachSystem([&](EngineSystem* s) { s->OnApplicationPause(paused); });
}
void Engine::SendApplicationFocus(bool focused) {
  ForEachLiveBehaviour([&](Behaviour* b) { b->OnApplicationFocus(focused); });
  ForEachSystem([&](EngineSystem* s) { s->OnApplicationFocus(focused); });
}
void Engine::SendApplicationQuit() {
  ForEachLiveBehaviour([&](Behaviour* b) { b->OnApplicationQuit(); });
  ForEachSystem([](EngineSystem* s) { s->OnApplicationQuit(); });
}
bool Engine::quitRequested() { return S().quit; }
void Engine::RequestQuit() { S().quit = true; }

}  // namespace engine
