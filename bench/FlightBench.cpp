// Balls kept in flight above a full board in the real level scene: the cost of a physics step
// with 1,000 balls against 300, and the game's own work to draw a frame with 500 on the null
// device. The floor loses its tag, so balls bounce off it instead of landing and the load stays.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "AllocationCounter.h"
#include "BenchLevel.h"
#include "Report.h"
#include "level/GameControll.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/BallControll.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/store/PrefsDatabase.h"

namespace {
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Between the floor and the bottom row of blocks, inside the walls.
constexpr float kMinX = -4.2f, kMaxX = 4.2f, kMinY = -5.3f, kMaxY = -4.3f;
constexpr int kBlockHits = 99999;  // no block breaks while we measure

void Fly(int balls) {
  bench::LoadLevel();
  if (engine::GameObject* floor = engine::GameObject::FindWithTag("bottom")) floor->SetTag("Untagged");
  ObjectPooler* pool = ObjectPoolerManager::Instance->ballPooler;
  for (int i = 0; i < balls; ++i) {
    const float a = engine::Random::Range(0.3f, 2.84f);  // upwards, left to right
    BallControll::direction = {std::cos(a), std::sin(a)};
    engine::GameObject* ball = pool->GetPooledObject();
    ball->transform()->SetPosition(
        {engine::Random::Range(kMinX, kMaxX), engine::Random::Range(kMinY, kMaxY), 0});
    ball->SetActive(true);
  }
  // The flashes' pools grow to their peak.
  for (int f = 0; f < 150; ++f) engine::Engine::Step(engine::Time::fixedDeltaTime);
}

// Milliseconds a frame of exactly one physics step, the best of a few rounds.
double StepMs(int balls, bool quick) {
  Fly(balls);
  const int steps = quick ? 60 : 200;
  double best = 1e30;
  for (int r = 0; r < (quick ? 3 : 5); ++r) {
    auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) engine::Engine::Step(engine::Time::fixedDeltaTime);
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / steps);
  }
  return best;
}

struct DrawFigures {
  double ms = 0;
  long sprites = 0;
  long batches = -1;  // as SDL's renderer gets them
  long allocsPerStep = 0;
  double softwareMs = -1;     // the same frame on SDL's software renderer, pixels and all
  double softwareCpuMs = -1;  // its processor time
};

DrawFigures Draw500(bool quick) {
  DrawFigures out;
  Fly(500);
  long before = bench::Allocations();
  const int steps = 100;
  for (int i = 0; i < steps; ++i) engine::Engine::Step(engine::Time::fixedDeltaTime);
  out.allocsPerStep = (bench::Allocations() - before + steps - 1) / steps;
  engine::NullRenderDevice device(engine::Screen::width(), engine::Screen::height());
  for (int i = 0; i < 5; ++i) engine::RenderSystem::RenderFrame(device);
  double best = 1e30;
  for (int r = 0; r < (quick ? 10 : 40); ++r) {
    engine::Engine::Step(engine::Time::fixedDeltaTime);
    auto t0 = Clock::now();
    engine::RenderSystem::RenderFrame(device);
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  out.ms = best;
  out.sprites = static_cast<long>(device.calls().size());
  // The null device makes no textures, so only a device with pixels shows how draws batch.
  if (auto pixels =
          engine::SdlRenderDevice::CreateOffscreen(engine::Screen::width(), engine::Screen::height())) {
    for (int i = 0; i < 3; ++i) engine::RenderSystem::RenderFrame(*pixels);  // textures uploaded
    out.batches = pixels->batches();
    double soft = 1e30, softCpu = 1e30;
    for (int r = 0; r < (quick ? 5 : 20); ++r) {
      engine::Engine::Step(engine::Time::fixedDeltaTime);
      auto t0 = Clock::now();
      const double c0 = bench::CpuMs();
      engine::RenderSystem::RenderFrame(*pixels);
      softCpu = std::min(softCpu, bench::CpuMs() - c0);
      soft = std::min(soft, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    out.softwareMs = soft;
    out.softwareCpuMs = softCpu;
  }
  return out;
}
}  // namespace

namespace bench {
void ReportFlight(bool quick) {
  fs::path dir = LevelWorkspace(kBlockHits, 100);
  engine::Random::InitState(11);
  const double ms300 = StepMs(300, quick);
  const double ms1000 = StepMs(1000, quick);
  Line("volley_300_step_ms", ms300,
       "300 balls flying in a level whose blocks never break, a frame of one fixed step, best round");
  Line("volley_1000_step_ms", ms1000, "the same with 1,000 balls");
  Line("volley_1000_per_300", ms1000 / ms300, "3.33 when linear in the balls");
  const DrawFigures d = Draw500(quick);
  Line("volley_500_step_allocs", d.allocsPerStep, "heap allocations a step, 500 balls, over 100 steps");
  Line("draw_ms_500", d.ms, "the game's own work, null device");
  char note[96];
  std::snprintf(note, sizeof note, "500 balls and their trails, %ld sprites, SDL's software renderer, %dx%d",
                d.sprites, engine::Screen::width(), engine::Screen::height());
  Line("draw_software_ms_500", d.softwareMs, note);
  Line("draw_software_cpu_ms_500", d.softwareCpuMs, "the same frame's processor time, best of the same runs");
  Line("draw_sprites_500", d.sprites, "sprites in that frame: balls, trails, board, interface");
  Line("draw_batches_500", d.batches, "the calls SDL's software renderer got for them");
  engine::Engine::ResetRun();
  engine::PrefsDatabase::Close();
  fs::remove_all(dir);
}
}  // namespace bench
