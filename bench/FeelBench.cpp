// What the feel of play costs at 1,000 balls: a hit's punch and light on every block a ball
// touches, the shake and the rising notes (their per-frame work), and a tail behind every ball.
// 1,000 balls fly over a full board of blocks that never break, so every step has many hits; the
// same frames are timed with the effects on and off, in turns, best of a few rounds each. The
// tails are timed as the game's own work to draw a frame on the null device (a window's GPU then
// draws the triangles counted here).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "BenchLevel.h"
#include "Report.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/BallControll.h"
#include "pieces/BreakChain.h"
#include "pieces/HitPop.h"
#include "pieces/Item.h"
#include "pieces/ScreenShake.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"
#include "platform/store/PrefsDatabase.h"

namespace {
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kBalls = 1000;
constexpr int kBlockHits = 99999;  // no block breaks while we measure

struct Effects {
  std::vector<std::pair<Item*, HitPop*>> pops;
  std::vector<engine::TrailRenderer*> trails;

  void Collect(engine::GameObject* g) {
    if (auto* item = g->GetComponent<Item>(); item && item->pop) pops.push_back({item, item->pop});
    if (auto* t = g->GetComponent<engine::TrailRenderer>()) trails.push_back(t);
    for (engine::Transform* c : g->transform()->children()) Collect(c->gameObject());
  }
  void Pops(bool on) {
    for (auto& [item, pop] : pops) item->pop = on ? pop : nullptr;
    if (ScreenShake::instance) ScreenShake::instance->SetEnabled(on);
    if (BreakChain::instance) BreakChain::instance->SetEnabled(on);
  }
  void Trails(bool on) {
    for (engine::TrailRenderer* t : trails) t->SetEnabled(on);
  }
};

void Fly() {
  bench::LoadLevel();
  if (engine::GameObject* floor = engine::GameObject::FindWithTag("bottom")) floor->SetTag("Untagged");
  ObjectPooler* pool = ObjectPoolerManager::Instance->ballPooler;
  for (int i = 0; i < kBalls; ++i) {
    const float a = engine::Random::Range(0.3f, 2.84f);  // upwards, left to right
    BallControll::direction = {std::cos(a), std::sin(a)};
    engine::GameObject* ball = pool->GetPooledObject();
    ball->transform()->SetPosition(
        {engine::Random::Range(-4.2f, 4.2f), engine::Random::Range(-5.3f, -4.3f), 0});
    ball->SetActive(true);
  }
  for (int f = 0; f < 150; ++f) engine::Engine::Step(engine::Time::fixedDeltaTime);
}

int Punching(const Effects& e) {
  int n = 0;
  for (const auto& p : e.pops) n += p.second->punching() ? 1 : 0;
  return n;
}

double StepMs(int steps) {
  auto t0 = Clock::now();
  for (int i = 0; i < steps; ++i) engine::Engine::Step(engine::Time::fixedDeltaTime);
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / steps;
}

double DrawMs(engine::NullRenderDevice& device, int frames) {
  double best = 1e30;
  for (int i = 0; i < frames; ++i) {
    engine::Engine::Step(engine::Time::fixedDeltaTime);
    auto t0 = Clock::now();
    engine::RenderSystem::RenderFrame(device);
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return best;
}
}  // namespace

namespace bench {
void ReportFeel(bool quick) {
  fs::path dir = LevelWorkspace(kBlockHits, 100);
  engine::Random::InitState(11);
  Fly();
  Effects fx;
  for (engine::Scene* sc :
       {&engine::SceneManager::GetActiveScene(), &engine::SceneManager::DontDestroyOnLoadScene()})
    for (engine::GameObject* g : sc->GetRootGameObjects()) fx.Collect(g);

  const int steps = quick ? 40 : 150;
  double on = 1e30, off = 1e30;
  int punching = 0;
  for (int r = 0; r < (quick ? 3 : 6); ++r) {
    fx.Pops(true);
    on = std::min(on, StepMs(steps));
    punching = std::max(punching, Punching(fx));
    fx.Pops(false);
    off = std::min(off, StepMs(steps));
  }
  fx.Pops(true);
  long flying = 0;
  for (engine::TrailRenderer* t : fx.trails) flying += t->gameObject()->activeInHierarchy() ? 1 : 0;
  Line("feel_1000_balls_in_flight", flying, "balls over a full board of blocks that never break");
  Line("feel_1000_blocks_punching", static_cast<long>(punching),
       "blocks in a hit's punch at the end of a round, the most seen");
  Line("feel_1000_step_ms", on, "a physics step and frame, punch, shake and chain on; best round");
  Line("feel_1000_step_without_effects_ms", off, "the same frames with them off");
  Line("feel_1000_step_effects_extra_ms", on - off, "what punch, shake and chain add to a frame");

  engine::NullRenderDevice device(engine::Screen::width(), engine::Screen::height());
  for (int i = 0; i < 5; ++i) engine::RenderSystem::RenderFrame(device);
  const int frames = quick ? 10 : 40;
  double drawOn = 1e30, drawOff = 1e30;
  long triangles = 0;
  for (int r = 0; r < 3; ++r) {
    fx.Trails(true);
    drawOn = std::min(drawOn, DrawMs(device, frames));
    long t = 0;
    for (const auto& c : device.calls())
      if (c.texture == 0) t += c.triangles;
    triangles = std::max(triangles, t);
    fx.Trails(false);
    drawOff = std::min(drawOff, DrawMs(device, frames));
  }
  Line("feel_1000_draw_ms", drawOn, "the game's own work to draw a frame, tails on, null device");
  Line("feel_1000_draw_without_trails_ms", drawOff, "the same with the tails off");
  Line("feel_1000_trails_extra_draw_ms", drawOn - drawOff, "what 1,000 tails add to drawing a frame");
  Line("feel_1000_flat_triangles", triangles, "untextured triangles a frame, tails included, for the GPU");
  Line("feel_1000_frame_ms", on + drawOn, "step plus draw with everything on, against 16.7 ms at 60 Hz");
  engine::Engine::ResetRun();
  engine::PrefsDatabase::Close();
  fs::remove_all(dir);
}
}  // namespace bench
