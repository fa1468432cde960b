// The frame loop's cost per behaviour against a plain loop of the same virtual calls, and the
// heap traffic of timed sequences in steady play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "Report.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Counter : engine::Behaviour {
  long n = 0;
  void Update() override { ++n; }
};

void FreshScene() {
  engine::Engine::ResetRun();
  engine::SceneManager::Register(0, "Bench", [] {});
  engine::SceneManager::LoadScene(0);
}

template <typename F>
double BestSeconds(int reps, F&& f) {
  double best = 1e30;
  for (int r = 0; r < reps; ++r) {
    auto t0 = Clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  return best;
}

constexpr int kBehaviours = 10000;

double EngineFrameRatio(bool quick) {
  FreshScene();
  std::vector<Counter*> counters;
  for (int i = 0; i < kBehaviours; ++i)
    counters.push_back(engine::GameObject::Create("b")->AddComponent<Counter>());
  // Game time frozen: the frame is the behaviours' frame step, not physics.
  engine::Time::timeScale = 0;
  const int frames = quick ? 200 : 1000;
  for (int i = 0; i < 10; ++i) engine::Engine::Step(1.f / 60.f);
  double engineSec = BestSeconds(quick ? 3 : 7, [&] {
    for (int i = 0; i < frames; ++i) engine::Engine::Step(1.f / 60.f);
  });

  // The same objects and the same virtual calls, without the engine around them.
  std::vector<engine::Behaviour*> plain(counters.begin(), counters.end());
  double plainSec = BestSeconds(quick ? 3 : 7, [&] {
    for (int i = 0; i < frames; ++i) {
      for (engine::Behaviour* p : plain) p->Update();
      benchmark::ClobberMemory();
    }
  });
  engine::Engine::ResetRun();
  return engineSec / plainSec;
}

struct Sequencer : engine::Behaviour {
  int finished = 0;
  engine::Coroutine Wait() {
    co_await engine::WaitForSeconds(0.05f);
    co_await engine::NextFrame{};
    ++finished;
  }
};

long SequenceAllocations() {
  FreshScene();
  auto* s = engine::GameObject::Create("s")->AddComponent<Sequencer>();
  auto round = [&] {
    for (int i = 0; i < 1000; ++i) s->StartCoroutine(s->Wait());
    for (int f = 0; f < 10; ++f) engine::Engine::Step(1.f / 60.f);
  };
  round();  // warm-up: frames and slots reach their peak
  round();
  long before = bench::Allocations();
  round();
  long made = bench::Allocations() - before;
  engine::Engine::ResetRun();
  return made;
}

void BM_EngineFrame10k(benchmark::State& state) {
  FreshScene();
  for (int i = 0; i < kBehaviours; ++i) engine::GameObject::Create("b")->AddComponent<Counter>();
  engine::Time::timeScale = 0;
  for (auto _ : state) engine::Engine::Step(1.f / 60.f);
  engine::Engine::ResetRun();
}
BENCHMARK(BM_EngineFrame10k);
}  // namespace

namespace bench {
void ReportEngine(bool quick) {
  Line("engine_frame_ratio", EngineFrameRatio(quick),
       "a frame of 10,000 behaviours' updates through the engine over the same calls in a plain loop");
  Line("sequence_allocs", SequenceAllocations(),
       "heap allocations over 10 frames of 1,000 timed sequences started, after two such rounds");
}
}  // namespace bench
