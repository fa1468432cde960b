/*
 * Moves one ball through a turn, with static counters shared by the whole volley. Enabling a ball
 * launches it along `direction`; the first to touch the floor sets `posEnd` and goes off at once,
 * and later ones glide there before going off. Each arrival raises `ballEnd`, and when that equals
 * the number shot, HomeTest ends the turn. A recall sends balls still in flight straight into the
 * glide, and CheckEndTurn can watch for the end from the level controller.
 */
#include "pieces/BallControll.h"

#include "common/BallSizes.h"
#include "common/DataString.h"
#include "common/GameLayers.h"
#include "level/GameControll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/ObscuredPrefs.h"

using engine::Vector2;

namespace {
// World units per second, so about a third of a unit per frame at 60 frames a second.
constexpr float kGlideSpeed = 20.f;

// The recall watch needs a live object to run on; the level controller carries it.
[[maybe_unused]] const bool kReflected = engine::Reflect<BallControll>("BallControll")
                                             .Field("direction", &BallControll::direction)
                                             .Field("ballEnd", &BallControll::ballEnd)
                                             .Field("ballEndShow", &BallControll::ballEndShow)
                                             .Field("posEnd", &BallControll::posEnd)
                                             .Field("duplicate", &BallControll::duplicate)
                                             .Field("force", &BallControll::force)
                                             .Field("end", &BallControll::end)
                                             .Field("touch", &BallControll::touch)
                                             .Op("IncreaVelocity", &BallControll::IncreaVelocity)
                                             .Op("BallComeBack", &BallControll::BallComeBack)
                                             .Op("StartCheckEndTurn", &BallControll::StartCheckEndTurn)
                                             .Reset([] {
                                               BallControll::eventEndTurn.Clear();
                                               BallControll::direction = {};
                                               BallControll::ballEnd = 0;
                                               BallControll::ballEndShow = 0;
                                               BallControll::posEnd = {0, -5.47f};
                                               BallControll::duplicate = 1;
                                             });
}  // namespace

// Pushes a component that is close to zero out to 1 or -1. Every test reads the original values
// and a later match replaces an earlier result: (0.2, 10) becomes (1, 10), but (0.2, -0.3) becomes
// (0.2, -1), with x back as it was. An exact zero matches both signs and ends at -1, so (24, 0)
// becomes (24, -1) and starts to drop.
Vector2 BallControll::AxisRule(Vector2 v) {
  const float vx = v.x, vy = v.y;
  Vector2 out = v;
  if (vx >= 0 && vx < 0.5f) out = {1, vy};
  if (vx > -0.5f && vx <= 0) out = {-1, vy};
  if (vy >= 0 && vy < 0.5f) out = {vx, 1};
  if (vy > -0.5f && vy <= 0) out = {vx, -1};
  return out;
}

// Set `direction` and `duplicate` before enabling the ball, as the launch velocity is taken here
// once. With a unit direction, force 24 and duplicate 2 the speed is 48. The collider is switched
// on again because a recall turns it off.
void BallControll::OnEnable() {
  if (!rgb) rgb = GetComponent<engine::Rigidbody2D>();
  if (!circleBox) circleBox = GetComponent<engine::CircleCollider2D>();
  end = false;
  if (circleBox) circleBox->SetEnabled(true);
  touch = 0;
  if (rgb) {
    rgb->WakeUp();
    rgb->SetVelocity(direction * force * duplicate);
  }
  // Both go by themselves when the ball is switched off or destroyed.
  Listen(x2_, GameControll::eventX2, [this] { IncreaVelocity(); });
  Listen(comeBack_, GameControll::eventBallComeBack, [this] { BallComeBack(); });
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->color = GameControll::BallTint();
}

void BallControll::StopListening() {
  x2_.Drop();
  comeBack_.Drop();
}

void BallControll::OnCollisionEnter2D(const engine::Collision2D& c) {
  // A ball that is already gliding home ignores contacts, so it cannot land twice.
  if (!rgb || end) return;
  touch += 1;
  if (touch % 5 == 0) rgb->SetVelocity(AxisRule(rgb->velocity()));
  if (c.gameObject && c.gameObject->CompareTag("bottom")) Land();
}

void BallControll::Land() {
  rgb->Sleep();
  // Nonzero means another ball has already fixed the launch point, so this one only has to travel
  // there. It is counted on arrival, not here.
  if (ballEnd != 0) {
    end = true;
    StartGlide();
    return;
  }
  ballEnd = 1;
  ballEndShow += 1;
  GameControll* g = GameControll::instane;
  if (g) g->SetTextBall();
  // The size comes from the launch-point picture, not from the ball's own collider.
  engine::SpriteRenderer* start =
      g && g->ballImageStart ? g->ballImageStart->GetComponent<engine::SpriteRenderer>() : nullptr;
  for (int i = 0; i < BallSizes::kCount; ++i) {
    // The sprite on the launch-point picture tells which size is in play, and its table entry
    // gives the resting height and radius. If none matches, `posEnd` keeps its previous value.
    if (start && start->sprite && start->sprite == g->SizeSprite(i)) {
      const BallSize& s = BallSizes::kAll[static_cast<size_t>(i)];
      posEnd = Vector2(transform()->position().x, s.restHeight);
      if (circleBox) circleBox->SetRadius(s.radius);
      break;
    }
  }
  if (g) g->SetPosBallFirst(posEnd);
  HomeTest();
  StopListening();
  gameObject()->SetActive(false);
}

// Called after each arrival is counted. With 10 balls shot, the tenth arrival ends the turn,
// unless `shotBall` is still set. The speed factor is back at 1 before EndTurn runs and before the
// listeners hear of it.
void BallControll::HomeTest() {
  GameControll* g = GameControll::instane;
  if (g && ballEnd == g->ballShooted && !g->shotBall) {
    duplicate = 1;
    g->EndTurn();
    eventEndTurn.Invoke();
  }
}

// Throws the ball up and to one side: x is 25 to 35 either way and y is 25 to 35 upwards. The new
// speed, roughly 35 to 50, replaces the old one, including any speed-up.
void BallControll::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || other->gameObject()->layer() != layers::kDeflector || !rgb || end) return;
  rgb->SetVelocity({0, 0});
  int k = engine::Random::Range(0, 5);
  float x = k <= 2 ? engine::Random::Range(-35.f, -25.f) : engine::Random::Range(25.f, 35.f);
  float y = engine::Random::Range(25.f, 35.f);
  rgb->SetVelocity({x, y});
}

// `posEnd` is read afresh every frame, so the glide follows it if it changes. MoveTowards does not
// overshoot, which lets the tiny distance test succeed.
engine::Coroutine BallControll::MoveEnd() {
  while (end) {
    Vector2 now =
        Vector2::MoveTowards(transform()->position(), posEnd, kGlideSpeed * engine::Time::deltaTime);
    transform()->SetPosition({now.x, now.y, 0});
    if ((now - posEnd).sqrMagnitude() < 1e-10f) {
      ballEndShow += 1;
      ballEnd += 1;
      if (GameControll::instane) GameControll::instane->SetTextBall();
      // The arrival must be counted before this test, or the last ball would not end the turn.
      HomeTest();
      StopListening();
      gameObject()->SetActive(false);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void BallControll::IncreaVelocity() {
  if (rgb) rgb->SetVelocity(rgb->velocity() * 2);
}

void BallControll::BallComeBack() {
  // A ball that has come home has dropped its subscriptions and must not be counted again.
  if (!listening()) return;
  // Without its collider the ball glides through blocks instead of bouncing off them.
  if (circleBox) circleBox->SetEnabled(false);
  if (rgb) rgb->Sleep();
  end = true;
  GameControll* g = GameControll::instane;
  // Counts the balls never shot together with those home: 10 in total, 6 shot and 2 home shows 6.
  if (g) ballEndShow = GameControll::totalBall + ballEnd - g->ballShooted;
  if (ballEnd == 0) {
    ballEnd = 1;
    if (g) g->SetPosBallFirst(posEnd);
  }
  if (gameObject()->activeInHierarchy()) StartGlide();
}

void BallControll::StartGlide() {
  // A recall reaching a ball that already glides leaves its one glide going.
  if (!glide_.running()) glide_ = StartCoroutine(MoveEnd());
}

engine::Coroutine BallControll::CheckEndTurn() {
  co_await engine::WaitUntil(
      [] { return !GameControll::instane || ballEnd == GameControll::instane->ballShooted; });
  co_await engine::NextFrame{};
  // Looked up again, since the controller may have gone during the waits.
  GameControll* g = GameControll::instane;
  // This is the controller's own flag, not the static count of the same name.
  if (g && !g->ballEnd) {
    g->EndTurn();
    eventEndTurn.Invoke();
  }
}

void BallControll::StartCheckEndTurn() {
  if (GameControll::instane) GameControll::instane->StartCoroutine(CheckEndTurn());
}
