// The swept solver passes over candidates a cheap look at their boxes rules out, settles a ball's
// overlap with a box trigger from the box when it can, and skips the grid for legs along a stretch
// of path it found clear. None of it may change a single bit of what the balls do: a board with every kind of
// shape, balls starting in contact, grazing faces and meeting corners, and changes to the board mid-flight,
// must play exactly as with every candidate sent through the exact test.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "PhysicsFixture.h"
#include "physics/PhysicsGeometry.h"
#include "physics/PhysicsWorld.h"

using namespace engine;

namespace {
constexpr int kBallLayer = 9, kBlockLayer = 10, kTriggerLayer = 13, kAsideLayer = 14;

std::string TestName(std::string n) {
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Everything the balls did, bit for bit: where each was and how fast after every step, and every
// contact and trigger entry both sides heard, in order.
struct Trace {
  std::vector<uint32_t> numbers;
  std::vector<std::string> events;
  int hits = 0, triggers = 0;
  uint64_t legs = 0, clearLegs = 0;
  void Add(Vector2 v) {
    numbers.push_back(Bits(v.x));
    numbers.push_back(Bits(v.y));
  }
};

struct BoardCase {
  const char* name;
  float speed;   // of the fastest balls
  bool upright;  // only upright boxes (the board's usual pieces), or every kind of shape
  bool bar;      // a collider on a moving body too (from Box2D's tree: no clear stretches then)
};

void PrintTo(const BoardCase& bc, std::ostream* os) { *os << bc.name; }

class SweptShortcutsTest : public PhysicsTest, public ::testing::WithParamInterface<BoardCase> {
 protected:
  static GameObject* Piece(const std::string& name, Vector2 pos, int kind, float size, bool trigger) {
    auto* g = GameObject::Create(name);
    g->SetLayer(trigger ? kTriggerLayer : kBlockLayer);
    g->transform()->SetPosition(pos);
    switch (kind) {
      case 0:  // upright box, a block's size
        g->AddComponent<BoxCollider2D>()->SetSize({size, size});
        break;
      case 1:  // flat upright box
        g->AddComponent<BoxCollider2D>()->SetSize({size, size * 0.4f});
        break;
      case 2:  // triangle, turned a quarter at a time
        g->transform()->SetRotation(90.f * static_cast<float>(name.size() % 4));
        g->AddComponent<PolygonCollider2D>()->SetPoints(
            {{-size / 2, -size / 2}, {size / 2, -size / 2}, {-size / 2, size / 2}});
        break;
      case 3:
        g->AddComponent<CircleCollider2D>()->SetRadius(size / 2);
        break;
      default:  // turned box
        g->transform()->SetRotation(23.f + static_cast<float>(name.size()));
        g->AddComponent<BoxCollider2D>()->SetSize({size, size * 0.5f});
    }
    g->GetComponent<Collider2D>()->SetIsTrigger(trigger);
    g->AddComponent<Recorder>();
    return g;
  }

  static Trace Play(const BoardCase& bc, bool shortcuts) {
    Engine::ResetRun();
    SceneManager::Register(0, "Physics", [] {});
    SceneManager::LoadScene(0);
    PhysicsWorld::Get().solver().SetShortcuts(shortcuts);
    Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer);
    Physics2D::IgnoreLayerCollision(kBallLayer, kAsideLayer);
    Walls(9, 12, 0.5f, kBlockLayer);
    std::mt19937 rng(bc.speed > 100 ? 7 : 3);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    std::vector<GameObject*> pieces;
    // Blocks edge to edge in rows (faces in line, shared edges: ties), gaps here and there.
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 9; ++c) {
        if (unit(rng) < 0.2f) continue;
        const int kind = bc.upright ? (unit(rng) < 0.8f ? 0 : 1) : static_cast<int>(unit(rng) * 5);
        const float size = r % 3 == 0 ? 1.f : 0.94f;
        pieces.push_back(Piece("p" + std::to_string(r * 9 + c) + std::string(static_cast<size_t>(c), 'x'),
                               {c - 4.f, r - 1.f}, kind, size, false));
      }
    // Still triggers: bands across the board, round pieces, one turned.
    Piece("band", {0, -3.8f}, 1, 1.5f, true)->transform()->SetLocalScale(Vector3{6, 1, 1});
    Piece("line", {0, -4.5f}, 1, 0.25f, true)->transform()->SetLocalScale(Vector3{36, 1, 1});
    for (int i = 0; i < 5; ++i) Piece("ring" + std::to_string(i), {-3.5f + 1.7f * i, -2.2f}, 3, 0.5f, true);
    if (!bc.upright) Piece("turned", {1.5f, -2.9f}, 4, 1.2f, true);
    // A kinematic bar sliding along the bottom: a collider on a body, from Box2D's tree.
    auto* bar = GameObject::Create("bar");
    bar->SetActive(bc.bar);
    bar->SetLayer(kBlockLayer);
    bar->transform()->SetPosition({-3, -5.3f});
    auto* barBody = bar->AddComponent<Rigidbody2D>();
    barBody->SetBodyType(RigidbodyType2D::Kinematic);
    bar->AddComponent<BoxCollider2D>()->SetSize({1.5f, 0.2f});
    bar->AddComponent<Recorder>();
    barBody->SetVelocity({1.5f, 0});

    std::vector<GameObject*> balls;
    auto ball = [&](Vector2 pos, Vector2 vel, float radius) {
      balls.push_back(Ball("b" + std::to_string(balls.size()), pos, vel, radius, kBallLayer));
    };
    for (int i = 0; i < 40; ++i) {
      const float a = 0.2f + 2.7f * unit(rng), speed = bc.speed * (0.2f + 0.8f * unit(rng));
      ball({-4.2f + 8.4f * unit(rng), -5.6f + 1.5f * unit(rng)}, Vector2{std::cos(a), std::sin(a)} * speed,
           0.05f + 0.2f * unit(rng));
    }
    const float s = bc.speed;
    // Resting on a face and pressing into it; on a face and leaving it; grazing along a row's
    // faces at exactly its radius; straight at a corner; along the diagonal of two corners.
    ball({-4.f, -1.5f - 0.1f}, {0, s}, 0.1f);
    ball({-3.f, -1.5f - 0.1f}, {0, -s}, 0.1f);
    ball({-4.5f + 0.1f, -1.5f - 0.1f}, {s, 0}, 0.1f);
    ball({-2.5f, -3.f}, {0, s}, 0.1f);
    ball({-2.5f - 0.3f, -1.5f - 0.3f}, {s, s}, 0.1f);
    ball({0.47f, -4.f}, {0, s * 0.7f}, 0.15f);
    // A trigger ball (it passes through and hears every collider), and one that ignores the
    // blocks' layer until it is moved onto another.
    ball({1.f, -5.f}, {s * 0.3f, s * 0.8f}, 0.1f);
    balls.back()->GetComponent<Collider2D>()->SetIsTrigger(true);
    ball({2.f, -5.f}, {-s * 0.2f, s * 0.9f}, 0.1f);
    balls.back()->SetLayer(kAsideLayer);

    Trace trace;
    const SweptSolver& solver = PhysicsWorld::Get().solver();
    const uint64_t legs = solver.legs(), clearLegs = solver.clearLegs();
    for (int step = 0; step < 300; ++step) {
      // The board changes under the balls: a block moves, one turns into a trigger and back, one
      // goes onto a layer the balls ignore, one is switched off, the last ball changes layer.
      if (step == 40) pieces[3]->transform()->SetPosition(Vector2{-0.5f, 4.3f});
      if (step == 60) pieces[5]->GetComponent<Collider2D>()->SetIsTrigger(true);
      if (step == 90) pieces[5]->GetComponent<Collider2D>()->SetIsTrigger(false);
      if (step == 70) pieces[7]->SetLayer(kAsideLayer);
      if (step == 110) pieces[9]->SetActive(false);
      if (step == 130) balls.back()->SetLayer(kBallLayer + 1);
      Steps(1);
      for (GameObject* b : balls) {
        trace.Add(Pos(b));
        trace.Add(Body(b)->velocity());
      }
    }
    trace.legs = solver.legs() - legs;
    trace.clearLegs = solver.clearLegs() - clearLegs;
    std::vector<GameObject*> all = pieces;
    all.insert(all.end(), balls.begin(), balls.end());
    all.push_back(bar);
    for (GameObject* g : all) {
      for (const Recorder::Hit& h : Rec(g)->hits) {
        trace.events.push_back(g->name() + " hit " + h.other);
        trace.Add(h.normal);
        trace.Add(h.point);
        trace.Add(h.relativeVelocity);
        ++trace.hits;
      }
      for (const std::string& t : Rec(g)->triggers) trace.events.push_back(g->name() + " in " + t);
      trace.triggers += static_cast<int>(Rec(g)->triggers.size());
    }
    return trace;
  }
};

TEST_P(SweptShortcutsTest, BallsPlayBitForBitAsWithEveryCandidateTestedExactly) {
  const BoardCase& bc = GetParam();
  const Trace exact = Play(bc, false);
  const Trace quick = Play(bc, true);
  EXPECT_GT(exact.hits, 300) << bc.name;
  EXPECT_GT(exact.triggers, 40) << bc.name;
  // Legs along a stretch already found clear, free of any look at the grid, are among them.
  EXPECT_EQ(exact.clearLegs, 0u);
  if (!bc.bar) {
    EXPECT_GT(quick.clearLegs, quick.legs / 20) << bc.name << ": " << quick.clearLegs << " of " << quick.legs;
  }
  EXPECT_EQ(quick.events, exact.events) << bc.name;
  ASSERT_EQ(quick.numbers.size(), exact.numbers.size());
  for (size_t i = 0; i < exact.numbers.size(); ++i)
    ASSERT_EQ(quick.numbers[i], exact.numbers[i]) << bc.name << ": the " << i << "th number differs";
}

INSTANTIATE_TEST_SUITE_P(Boards, SweptShortcutsTest,
                         ::testing::Values(BoardCase{"upright, slow", 8.f, true, false},
                                           BoardCase{"upright, fast", 60.f, true, false},
                                           BoardCase{"every shape, slow", 8.f, false, false},
                                           BoardCase{"every shape, fast", 60.f, false, false},
                                           BoardCase{"every shape and a moving bar, very fast", 250.f, false,
                                                     true}),
                         [](const auto& param) { return TestName(param.param.name); });

// Whenever the box settles a circle's overlap with a polygon it says what the exact test says;
// and it does settle the plain cases (clear of the box, deep inside an upright one).
TEST(CircleOverlapsBoxTest, AgreesWithTheExactOverlapWheneverItAnswers) {
  struct Shape {
    const char* name;
    b2PolygonShape poly;
    b2Transform xf;
  };
  std::vector<Shape> shapes(4);
  shapes[0].name = "block";
  shapes[0].poly.SetAsBox(0.47f, 0.47f);
  shapes[0].xf.Set(b2Vec2(2.f, -3.f), 0);
  shapes[1].name = "band far out";
  shapes[1].poly.SetAsBox(4.5f, 0.05f);
  shapes[1].xf.Set(b2Vec2(120.f, 80.f), 0);
  shapes[2].name = "turned box";
  shapes[2].poly.SetAsBox(0.6f, 0.3f);
  shapes[2].xf.Set(b2Vec2(-1.f, 1.f), 0.4f);
  const b2Vec2 tri[3] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};
  shapes[3].name = "triangle";
  shapes[3].poly.Set(tri, 3);
  shapes[3].xf.Set(b2Vec2(0.3f, 0.2f), 0);

  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  for (const Shape& s : shapes) {
    const b2AABB box = PhysicsGeometry::ExactAABB(&s.poly, s.xf);
    const b2Vec2 lo = box.lowerBound, hi = box.upperBound;
    const bool isBox = s.poly.m_count == 4 && s.xf.q.s == 0;  // the upright rectangles
    int settled[2] = {0, 0};
    for (int i = 0; i < 4000; ++i) {
      b2CircleShape circle;
      circle.m_radius = i % 7 == 0 ? 0.0005f : 0.02f + 0.3f * unit(rng);
      const float r = circle.m_radius;
      b2Vec2 c;
      switch (i % 5) {
        case 0:  // anywhere around
          c.Set(lo.x - 1 + (hi.x - lo.x + 2) * unit(rng), lo.y - 1 + (hi.y - lo.y + 2) * unit(rng));
          break;
        case 1:  // at the overlap's very edge off a face
          c.Set(lo.x + (hi.x - lo.x) * unit(rng), hi.y + r - PhysicsGeometry::kOverlapSlop);
          break;
        case 2:  // at the edge off a corner, along the diagonal
          c = hi + (r - PhysicsGeometry::kOverlapSlop) * b2Vec2(0.70710678f, 0.70710678f);
          break;
        case 3:  // on the box's outline
          c.Set(lo.x + (hi.x - lo.x) * unit(rng), unit(rng) < 0.5f ? lo.y : hi.y);
          break;
        default:  // just inside a corner
          c = hi - (1e-4f + 1e-3f * unit(rng)) * b2Vec2(1.f, 0.5f + unit(rng));
      }
      b2Transform at;
      at.Set(c, 0);
      const bool exact = PhysicsGeometry::Overlap(&circle, at, &s.poly, s.xf);
      const int quick = PhysicsGeometry::CircleOverlapsBox(c, r, box, isBox);
      if (quick < 0) continue;
      ++settled[quick];
      ASSERT_EQ(quick == 1, exact) << s.name << " circle " << i << " at " << c.x << ", " << c.y << " r " << r;
    }
    EXPECT_GT(settled[0], 500) << s.name;
    if (isBox) {
      EXPECT_GT(settled[1], 200) << s.name;
    }
  }
}
}  // namespace

namespace {
// The grid keeps each still collider's layer and trigger flag: changing either under a ball in
// flight must reach the solver at the next step, as must moving the collider out of the way.
struct ChangeCase {
  const char* name;
  std::function<void(GameObject&)> change;
  int hits, triggers;  // what the block hears from the ball
};

class SweptGridChangeTest : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SweptGridChangeTest, ABlockChangedUnderAFlyingBallIsMetAsItIsNow) {
  const ChangeCase& cc = GetParam();
  Physics2D::IgnoreLayerCollision(kBallLayer, kAsideLayer);
  GameObject* block = Box("block", {0, 3}, {1, 1}, kBlockLayer);
  GameObject* ball = Ball("ball", {0, -3}, {0, 10});
  Steps(5);  // a clear stretch found and flown along, the block ahead
  cc.change(*block);
  Steps(60);
  EXPECT_EQ(Rec(block)->HitsFrom("ball"), cc.hits) << cc.name;
  EXPECT_EQ(Rec(block)->TriggersFrom("ball"), cc.triggers) << cc.name;
  EXPECT_EQ(Rec(ball)->HitsFrom("block"), cc.hits) << cc.name;
}

INSTANTIATE_TEST_SUITE_P(Changes, SweptGridChangeTest,
                         ::testing::Values(ChangeCase{"unchanged", [](GameObject&) {}, 1, 0},
                                           ChangeCase{"onto an ignored layer",
                                                      [](GameObject& g) { g.SetLayer(kAsideLayer); }, 0, 0},
                                           ChangeCase{"made a trigger",
                                                      [](GameObject& g) {
                                                        g.GetComponent<Collider2D>()->SetIsTrigger(true);
                                                      },
                                                      0, 1},
                                           ChangeCase{"moved aside",
                                                      [](GameObject& g) {
                                                        g.transform()->SetPosition(Vector2{3, 3});
                                                      },
                                                      0, 0},
                                           ChangeCase{"moved into the path",
                                                      [](GameObject& g) {
                                                        g.transform()->SetPosition(Vector2{0, 0});
                                                      },
                                                      1, 0}),
                         [](const auto& param) { return TestName(param.param.name); });
}  // namespace
