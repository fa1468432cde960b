// The trigger pass looks again only at still colliders that changed. A scripted stretch of play
// with every kind of change (moves, layer and trigger-flag changes, switching on and off,
// reshaping, a rotating piece, kinematic bodies, the whole board's advance, a new layer matrix)
// must deliver exactly the trigger entries, in exactly the order, of a pass that searches every
// trigger every step.
#include <cstdint>
#include <random>

#include "PhysicsFixture.h"
#include "physics/PhysicsWorld.h"
#include "physics/TriggerPass.h"

using namespace engine;

namespace {
constexpr int kLayers[] = {10, 13, 16, 17};

struct Piece {
  GameObject* g = nullptr;
  BoxCollider2D* box = nullptr;
  Rigidbody2D* rb = nullptr;
};

// Every entry heard, in order: step, who heard it, from whom.
struct Journal {
  std::vector<std::string> lines;
};

struct Listener : Behaviour {
  Journal* journal = nullptr;
  int* step = nullptr;
  void OnTriggerEnter2D(Collider2D* other) override {
    journal->lines.push_back(std::to_string(*step) + " " + gameObject()->name() + " <- " +
                             other->gameObject()->name());
  }
};

std::vector<std::string> Play(bool tracking, uint32_t seed) {
  Engine::ResetRun();
  SceneManager::Register(0, "Tracking", [] {});
  SceneManager::LoadScene(0);
  PhysicsWorld::Get().triggers().SetTracking(tracking);
  Physics2D::IgnoreLayerCollision(16, 10);
  Physics2D::IgnoreLayerCollision(16, 13);
  Physics2D::IgnoreLayerCollision(17, 17);

  Journal journal;
  int step = 0;
  std::mt19937 rnd(seed);
  auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<uint32_t>(n)); };
  // Lattice positions and sizes keep every pair clearly apart or clearly overlapping.
  auto spot = [&] { return Vector2{pick(12) * 0.5f - 3.f, pick(12) * 0.5f - 3.f}; };

  GameObject* board = GameObject::Create("board");
  std::vector<Piece> pieces;
  for (int i = 0; i < 36; ++i) {
    Piece p;
    p.g = GameObject::Create("p" + std::to_string(i), board->transform());
    p.g->SetLayer(kLayers[pick(4)]);
    p.g->transform()->SetLocalPosition(spot());
    if (i % 6 == 5) {
      p.rb = p.g->AddComponent<Rigidbody2D>();
      p.rb->SetBodyType(i % 12 == 5 ? RigidbodyType2D::Kinematic : RigidbodyType2D::Static);
    }
    p.box = p.g->AddComponent<BoxCollider2D>();
    p.box->SetSize(pick(2) ? Vector2{0.7f, 0.7f} : Vector2{1.7f, 0.7f});
    p.box->SetIsTrigger(i % 3 == 0);
    auto* l = p.g->AddComponent<Listener>();
    l->journal = &journal;
    l->step = &step;
    pieces.push_back(p);
  }
  // A swept ball crossing the pieces: its own triggers are the solver's, and it must not upset
  // the pass.
  auto* ball = GameObject::Create("ball");
  ball->SetLayer(9);
  auto* brb = ball->AddComponent<Rigidbody2D>();
  brb->SetBodyType(RigidbodyType2D::Swept);
  brb->SetGravityScale(0);
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  brb->SetVelocity({3.1f, 1.7f});

  for (step = 0; step < 400; ++step) {
    const int changes = step % 50 == 25 ? 0 : pick(4);  // now and then a step with no change
    for (int k = 0; k < changes; ++k) {
      Piece& p = pieces[static_cast<size_t>(pick(static_cast<int>(pieces.size())))];
      switch (pick(9)) {
        case 0:
        case 1:
          p.g->transform()->SetLocalPosition(spot());
          break;
        case 2:
          p.g->SetLayer(kLayers[pick(4)]);
          break;
        case 3:
          p.box->SetIsTrigger(!p.box->isTrigger());
          break;
        case 4:
          p.box->SetEnabled(!p.box->enabled());
          break;
        case 5:
          p.g->SetActive(!p.g->activeSelf());
          break;
        case 6:
          p.box->SetSize(p.box->size().x < 1 ? Vector2{1.7f, 0.7f} : Vector2{0.7f, 0.7f});
          break;
        case 7:
          if (p.rb && p.rb->bodyType() == RigidbodyType2D::Kinematic)
            p.rb->SetVelocity({pick(3) - 1.f, pick(3) - 1.f});
          else if (p.rb)
            p.rb->SetPosition(spot());
          else
            p.g->transform()->SetLocalScale({pick(2) ? 1.f : 2.f, 1, 1});
          break;
        default:
          if (p.rb) p.rb->SetSimulated(!p.rb->simulated());
          break;
      }
    }
    // A deflector turning every step, the board stepping down now and then, a new matrix once.
    pieces[0].g->transform()->SetRotation(step * 7.f);
    if (step % 40 == 39) board->transform()->SetLocalPosition({0, -0.5f * ((step / 40) % 3)});
    if (step == 200) Physics2D::IgnoreLayerCollision(13, 10);
    if (step % 100 == 99) ball->transform()->SetPosition({-3, -3});
    Engine::Step(Time::fixedDeltaTime);
  }
  Engine::ResetRun();
  return journal.lines;
}
}  // namespace

TEST_F(PhysicsTest, TriggerPassTrackingChangesDeliversWhatAFullSearchDelivers) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    const std::vector<std::string> full = Play(false, seed);
    const std::vector<std::string> tracked = Play(true, seed);
    EXPECT_GT(full.size(), 100u) << "seed " << seed << ": the script barely touches anything";
    EXPECT_EQ(tracked, full) << "seed " << seed;
  }
  PhysicsWorld::Get().triggers().SetTracking(true);
}
