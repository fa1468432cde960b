// The physics step: balls by our swept solver on Box2D's broad phase, against Box2D solving the
// same balls as bullets with continuous collision.
#include "PhysicsBench.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "Report.h"
#include "physics/PhysicsWorld.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
using Clock = std::chrono::steady_clock;
using engine::Vector2;

// The board: 9 x 12 inside the walls, 81 blocks of 0.7 on a pitch of 1 in the upper part, the
// balls starting below them. Balls never lose speed, so the load stays the same for every step.
constexpr float kHalfW = 4.5f, kHalfH = 6.f, kWall = 0.5f;
// In one step of 0.02 s a ball covers 0.5 units, two and a half times its diameter, so hits have
// to be found along the path and not just where a step ends.
constexpr float kBallRadius = 0.1f, kBallSpeed = 25.f;
constexpr float kStep = 0.02f;
constexpr int kBallLayer = 9, kBlockLayer = 10;

struct Box {
  Vector2 center, size;
  bool trigger;
};

// The one description of the board for both engines: 4 walls, 81 blocks and 3 triggers, 88 boxes
// in all. The walls lie outside the play area with their inner faces at 4.5 and 6, and the extra
// wall widths in their lengths close the corners.
std::vector<Box> BoardBoxes() {
  std::vector<Box> boxes = {
      {{-kHalfW - kWall / 2, 0}, {kWall, 2 * kHalfH + 2 * kWall}, false},
      {{kHalfW + kWall / 2, 0}, {kWall, 2 * kHalfH + 2 * kWall}, false},
      {{0, -kHalfH - kWall / 2}, {2 * kHalfW + 2 * kWall, kWall}, false},
      {{0, kHalfH + kWall / 2}, {2 * kHalfW + 2 * kWall, kWall}, false},
  };
  // Centres run from -4 to 4 across and from -2.5 to 5.5 up. The gaps of 0.3 between blocks let a
  // ball of diameter 0.2 through; the 0.15 between the outer columns and the walls does not.
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col) boxes.push_back({{col - 4.f, row - 3.f + 0.5f}, {0.7f, 0.7f}, false});
  // Still triggers the game keeps on the board: fail line, warning zone, clearing band.
  boxes.push_back({{0, -4.5f}, {2 * kHalfW, 0.1f}, true});
  boxes.push_back({{0, -3.8f}, {2 * kHalfW, 0.6f}, true});
  // Spans 7 to 8, above the top wall, which ends at 6.5. Balls held inside the walls don't reach
  // it.
  boxes.push_back({{0, kHalfH + 1.5f}, {2 * kHalfW, 1.f}, true});
  return boxes;
}

struct Launch {
  Vector2 pos, vel;
};

// The seed is fixed, so both engines get the same balls, and a smaller count is the start of a
// larger one: the 300 balls are the first 300 of the 1,000.
std::vector<Launch> Balls(int n) {
  std::vector<Launch> out;
  uint32_t s = 12345;
  auto next = [&] {
    s = s * 1664525u + 1013904223u;
    // The upper 24 bits over 2^24 give a value from 0 up to but not including 1; a float holds 24
    // bits exactly, so nothing rounds up to 1.
    return (s >> 8) / float(1 << 24);
  };
  for (int i = 0; i < n; ++i) {
    // Braces evaluate left to right, so x is drawn before y. Starts fall within -4.2 to 4.2 across
    // and -5.7 to -3.9 up, clear of the walls and of the lowest blocks, whose undersides are at
    // -2.85. Balls may overlap each other, as they don't collide.
    Vector2 p{-kHalfW + 0.3f + next() * (2 * kHalfW - 0.6f), -kHalfH + 0.3f + next() * 1.8f};
    float a = 0.3f + next() * 2.5f;  // upwards, left to right
    out.push_back({p, Vector2{std::cos(a), std::sin(a)} * kBallSpeed});
  }
  return out;
}

struct PerStep {
  double ms = 1e30, cpuMs = 1e30;  // the best round's, wall clock and this thread's processor time
};

// Each round's time is divided by its steps and the smallest kept. The two minima are taken apart,
// so wall clock and processor time may come from different rounds. There is no warm-up here:
// callers run their own steps first.
template <typename F>
PerStep BestMsPerStep(int rounds, int steps, F&& step) {
  PerStep best;
  for (int r = 0; r < rounds; ++r) {
    const double cpu0 = bench::CpuMs();
    auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) step();
    best.ms = std::min(best.ms, std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / steps);
    best.cpuMs = std::min(best.cpuMs, (bench::CpuMs() - cpu0) / steps);
  }
  return best;
}

// ---- ours ----

struct HitCounter : engine::Behaviour {
  long hits = 0, triggers = 0;
  void OnCollisionEnter2D(const engine::Collision2D&) override { ++hits; }
  void OnTriggerEnter2D(engine::Collider2D*) override { ++triggers; }
};

// Leaves the board and balls in the engine's global state, so just one such world exists at a
// time. Callers reset the engine once they have measured.
void BuildOurs(int balls) {
  engine::Engine::ResetRun();
  engine::SceneManager::Register(0, "PhysicsBench", [] {});
  engine::SceneManager::LoadScene(0);
  // Balls pass through each other, as the filter bits arrange in the Box2D world; both must agree
  // for the ratio to compare like with like.
  engine::Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer);
  auto* board = engine::GameObject::Create("board");
  for (const Box& b : BoardBoxes()) {
    auto* g = engine::GameObject::Create("box", board->transform());
    g->SetLayer(b.trigger ? 13 : kBlockLayer);
    g->transform()->SetLocalPosition(b.center);
    auto* c = g->AddComponent<engine::BoxCollider2D>();
    c->SetSize(b.size);
    c->SetIsTrigger(b.trigger);
    // Boxes and balls both carry a counter, so the delivery of contacts to behaviours is part of
    // the measured step.
    g->AddComponent<HitCounter>();
  }
  auto material = std::make_shared<engine::PhysicsMaterial2D>(engine::PhysicsMaterial2D{"ball", 1.f, 0.f});
  auto* pool = engine::GameObject::Create("ballPooler", board->transform());
  for (const Launch& l : Balls(balls)) {
    auto* g = engine::GameObject::Create("ball", pool->transform());
    g->SetLayer(kBallLayer);
    g->transform()->SetLocalPosition(l.pos);
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Swept);
    rb->SetGravityScale(0);
    auto* c = g->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(kBallRadius);
    c->SetSharedMaterial(material);
    rb->SetVelocity(l.vel);
    g->AddComponent<HitCounter>();
  }
}

// One frame of exactly one fixed step: the step with its contact delivery, and the frame around it.
void OurStep() { engine::Engine::Step(kStep); }

struct Ours : PerStep {
  double legs = 0, clearShare = 0;  // legs swept a step, and the share along a stretch found clear
};

Ours OursMs(int balls, bool quick) {
  BuildOurs(balls);
  for (int i = 0; i < 50; ++i) OurStep();
  const engine::SweptSolver& solver = engine::PhysicsWorld::Get().solver();
  // The solver's counts keep running from step to step, so the values after the warm-up are taken
  // off at the end.
  const uint64_t legs = solver.legs(), clear = solver.clearLegs();
  const int rounds = quick ? 3 : 7, steps = quick ? 100 : 300;
  Ours out;
  // Fills only the timing part of the result. Times are the best round's, while the leg figures
  // below are averages over all rounds.
  static_cast<PerStep&>(out) = BestMsPerStep(rounds, steps, OurStep);
  const double swept = static_cast<double>(solver.legs() - legs);
  out.legs = swept / (rounds * steps);
  out.clearShare = swept > 0 ? static_cast<double>(solver.clearLegs() - clear) / swept : 0;
  engine::Engine::ResetRun();
  return out;
}

long OursAllocationsPerStep(int balls) {
  BuildOurs(balls);
  for (int i = 0; i < 200; ++i) OurStep();  // every list reaches its peak
  const int steps = 500;
  long before = bench::Allocations();
  for (int i = 0; i < steps; ++i) OurStep();
  long made = bench::Allocations() - before;
  engine::Engine::ResetRun();
  // Rounds up, so a single allocation still shows: 1 in 500 steps gives (1 + 499) / 500 = 1, and
  // none gives 0.
  return (made + steps - 1) / steps;
}

// ---- bare Box2D ----

std::unique_ptr<b2World> BuildBox2D(int balls) {
  auto world = std::make_unique<b2World>(b2Vec2(0, 0));
  world->SetContinuousPhysics(true);
  for (const Box& b : BoardBoxes()) {
    b2BodyDef bd;
    bd.position.Set(b.center.x, b.center.y);
    b2Body* body = world->CreateBody(&bd);
    b2PolygonShape shape;
    // SetAsBox takes half extents: a block of 0.7 is passed as 0.35. The body keeps its default
    // type, static.
    shape.SetAsBox(b.size.x / 2, b.size.y / 2);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = b.trigger;
    fd.friction = 0;
    body->CreateFixture(&fd);
  }
  for (const Launch& l : Balls(balls)) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.bullet = true;
    bd.gravityScale = 0;
    bd.position.Set(l.pos.x, l.pos.y);
    bd.linearVelocity.Set(l.vel.x, l.vel.y);
    b2Body* body = world->CreateBody(&bd);
    b2CircleShape shape;
    shape.m_radius = kBallRadius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0;
    // Box2D uses the larger restitution of a touching pair, so 1 on the ball is enough for a full
    // bounce off boxes left at 0.
    fd.restitution = 1;
    fd.filter.categoryBits = 0x0002;  // balls pass through each other
    // The mask is 0xFFFD. Boxes keep the default category 0x0001, which it contains, so balls hit
    // them; another ball's 0x0002 is masked out.
    fd.filter.maskBits = 0xFFFF & ~0x0002;
    // The fixture gets its own clone of the shape, so the local one may go out of scope.
    body->CreateFixture(&fd);
  }
  return world;
}

double Box2DMs(int balls, bool quick) {
  auto world = BuildBox2D(balls);
  // 8 velocity and 3 position iterations; the Google Benchmark case below repeats these numbers
  // and has to change with them.
  auto step = [&] { world->Step(kStep, 8, 3); };
  for (int i = 0; i < 50; ++i) step();
  // The same warm-up, rounds and steps as OursMs, so neither side gets more chances at a good
  // round.
  return BestMsPerStep(quick ? 3 : 7, quick ? 100 : 300, step).ms;
}

// ---- Google Benchmark cases (bench_report --gbench) ----

void BM_PhysicsStepOurs(benchmark::State& state) {
  // The argument is the number of balls. Building and 50 warm-up steps come before the state loop
  // and stay out of the timing.
  BuildOurs(static_cast<int>(state.range(0)));
  for (int i = 0; i < 50; ++i) OurStep();
  for (auto _ : state) OurStep();
  engine::Engine::ResetRun();
}
BENCHMARK(BM_PhysicsStepOurs)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBox2D(benchmark::State& state) {
  auto world = BuildBox2D(static_cast<int>(state.range(0)));
  for (int i = 0; i < 50; ++i) world->Step(kStep, 8, 3);
  for (auto _ : state) world->Step(kStep, 8, 3);
}
BENCHMARK(BM_PhysicsStepBox2D)->Arg(300)->Unit(benchmark::kMicrosecond);
}  // namespace

namespace bench {
void ReportPhysics(bool quick) {
  const Ours ours300 = OursMs(300, quick);
  const double box2d300 = Box2DMs(300, quick);
  char note[200];
  std::snprintf(note, sizeof note,
                "300 balls at 25 units/s on 81 blocks, a frame of one fixed step, best of %d rounds of %d "
                "frames; %.0f legs a step, %.0f %% of them along a stretch found clear",
                quick ? 3 : 7, quick ? 100 : 300, ours300.legs, 100 * ours300.clearShare);
  Line("physics_step_ms", ours300.ms, note);
  Line("physics_step_cpu_ms", ours300.cpuMs, "the same frames' processor time, best round");
  Line("physics_box2d_step_ms", box2d300, "Box2D solving the same balls as bullets, a step");
  // The upper figure is a whole engine frame with its contact callbacks, the lower a bare world
  // step, so the engine's overhead counts in the ratio.
  Line("physics_step_ratio", ours300.ms / box2d300, "the swept solver's step over Box2D's, 300 balls");
  Line("physics_step_allocs", OursAllocationsPerStep(300),
       "heap allocations a step, 300 balls, over 500 steps");
  const Ours ours1000 = OursMs(1000, quick);
  std::snprintf(note, sizeof note, "the same with 1,000 balls; %.0f legs a step", ours1000.legs);
  Line("physics_step_1000_ms", ours1000.ms, note);
  Line("physics_step_1000_cpu_ms", ours1000.cpuMs, "the same frames' processor time, best round");
  // 1,000 balls against 300: 3.33 when the cost grows linearly with the balls.
  Line("physics_step_1000_per_300", ours1000.ms / ours300.ms, "3.33 when linear in the balls");
  // Ten times the balls of the first run on the same board, each run in a world built afresh.
  const Ours ours3000 = OursMs(3000, quick);
  std::snprintf(note, sizeof note, "the same with 3,000 balls; %.0f legs a step", ours3000.legs);
  Line("physics_step_3000_ms", ours3000.ms, note);
  Line("physics_step_3000_per_300", ours3000.ms / ours300.ms, "10 when linear in the balls");
}
}  // namespace bench
