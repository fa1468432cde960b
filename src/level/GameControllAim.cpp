// Aiming by finger and by slider, the aim line, and the volley with its speed-up chain.
#include <limits>

#include "common/GameLayers.h"
#include "level/GameControll.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/BallControll.h"
#include "platform/core/Color.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

using engine::GameObject;
using engine::Vector2;

namespace {
constexpr float kRayLength = 50.f;
// A press has to be above this height to start an aim, and a drag follows the finger only while
// the last ray hit is above it. A new level launches from -5.445, which is 0.645 lower, so flat
// shots are kept out.
constexpr float kLowestAim = -4.8f;
constexpr float kBallInterval = 0.08f;

void SetLine(engine::LineRenderer* line, int index, Vector2 p) {
  if (line) line->SetPosition(index, engine::Vector3(p.x, p.y, 0));
}
void ShowLines(GameControll& g, bool on) {
  if (g.lineRenderer1) g.lineRenderer1->SetEnabled(on);
  if (g.lineRenderer2) g.lineRenderer2->SetEnabled(on);
}
}  // namespace

void GameControll::ShowPowerupButton(bool usable) {
  if (!addBallsPowerupButton) return;
  if (auto* img = addBallsPowerupButton->GetComponent<engine::ui::Image>())
    img->color = engine::Color32{255, 255, 255, static_cast<uint8_t>(usable ? 255 : 100)};
  if (auto* b = addBallsPowerupButton->GetComponent<engine::ui::Button>()) b->interactable = usable;
}

// Relies on the pointDim that AimRay has just set. After a miss the marker stays as it was.
void GameControll::ShowAimMarker() {
  if (!pointDim || !ballDim) return;
  ballDim->transform()->SetPosition(pointDim.point);
  ballDim->SetActive(true);
}

void GameControll::ShowLaunchBall() {
  if (ballImageStart) {
    ballImageStart->transform()->SetPosition(BallControll::posEnd);
    ballImageStart->SetActive(true);
  }
  SetBallLabel(txtSllBallStart, totalBall);
  if (txtSllBallStart) txtSllBallStart->gameObject()->SetActive(true);
  if (ballImageEnd) ballImageEnd->SetActive(false);
}

// Leaves its hit in pointDim for ShowAimMarker and for the next PointerDrag. The bounce is worked
// out from the hit point, so the length of d does not affect it: travelling (0.6, 0.8) into a wall
// with normal (-1, 0) leaves as (-0.6, 0.8). The caller sets the start of the first line.
void GameControll::AimRay(Vector2 d, int mask, float bounceLength) {
  pointDim = engine::Physics2D::Raycast(posBallFirst, d, kRayLength, mask);
  if (pointDim) {
    SetLine(lineRenderer1, 1, pointDim.point);
    Vector2 in = (pointDim.point - posBallFirst).normalized();
    Vector2 out = Vector2::Reflect(in, pointDim.normal);
    SetLine(lineRenderer2, 0, pointDim.point);
    SetLine(lineRenderer2, 1, pointDim.point + out * bounceLength);
  } else {
    endLine = posBallFirst + d * kRayLength;
    SetLine(lineRenderer1, 1, endLine);
  }
}

// Maps the slider's 0 to 1 onto an arc from left to right. 0 gives (-1, 0.1), 0.5 gives (0, 1) and
// 1 gives (1, 0.1), so the aim is never quite level. The result is not of unit length. Without a
// slider the aim is straight up.
Vector2 GameControll::SliderDirection() const {
  float v = slider ? slider->value() : 0.5f;
  return Vector2(2 * v - 1, (36 * v - 36 * v * v + 1) / 10);
}

void GameControll::PointerDown(Vector2 w) {
  if (!endTurn) return;
  if (tutorial) tutorial->SetActive(false);
  if (w.y > kLowestAim) {
    posHand = w;
    direction = (w - posBallFirst).normalized();
    ShowLines(*this, true);
    SetLine(lineRenderer1, 0, posBallFirst);
    AimRay(direction, layers::kAimMask, 2);
    ShowAimMarker();
    down = true;
  }
  // Also done for a press too low to aim: the picture and count are refreshed, but `down` is not
  // set by it.
  ShowLaunchBall();
  baseScore = 10;
}

void GameControll::PointerDrag(Vector2 w) {
  if (!down) return;
  // Tests the hit of the previous ray, not the finger. The move that takes the hit too low is
  // therefore still drawn, and the aim follows again one move after the hit has risen.
  if (pointDim.point.y > kLowestAim) {
    posHand = w;
    direction = (w - posBallFirst).normalized();
    AimRay(direction, layers::kAimMask, 2);
    ShowAimMarker();
  } else {
    // Out of range: the aim holds until the finger's wall hit rises again.
    posHand = w;
    // Kept apart from `direction`, which ShootBall hands to the balls: a release while out of
    // range fires along the last good aim.
    directionOut = (posHand - posBallFirst).normalized();
    pointDim = engine::Physics2D::Raycast(posBallFirst, directionOut, kRayLength, layerWall);
  }
}

void GameControll::PointerUp() {
  if (!down) return;
  ShowLines(*this, false);
  down = false;
  ReleaseVolley();
}

// Shared by finger and slider. The counters and shotBall are set before ShootBall starts, because
// it ends as soon as it sees shotBall false. Duplicated may start earlier: it waits 3 s before it
// first looks at ballEnd.
void GameControll::ReleaseVolley() {
  endTurn = false;
  if (groupBallComeBack) groupBallComeBack->SetActive(true);
  if (groupShootBall) groupShootBall->SetActive(false);
  if (txtSllBallStart) txtSllBallStart->gameObject()->SetActive(false);
  if (dangreous) dangreous->SetActive(false);
  StartCoroutine(Duplicated(3));
  // The volley works on copies of the count and the launch point, so changes to totalBall or
  // posBallFirst while balls fly do not alter it.
  totalBallNow = totalBall;
  posSpawnBall = posBallFirst;
  previousTime = engine::Time::time;
  if (ballDim) ballDim->SetActive(false);
  ballShooted = 0;
  ballEnd = false;
  BallControll::ballEnd = 0;
  BallControll::ballEndShow = 0;
  shotBall = true;
  StartCoroutine(ShootBall());
}

// Drops the aim without ending the turn: with `down` false, the PointerUp that follows fires
// nothing.
void GameControll::PointerExit() {
  down = false;
  if (ballDim) ballDim->SetActive(false);
  ShowLines(*this, false);
}

void GameControll::OnPointerDown() {
  if (!endTurn) return;
  if (tutorial) tutorial->SetActive(false);
  ShowLines(*this, true);
  direction = SliderDirection();
  SetLine(lineRenderer1, 0, posBallFirst);
  AimRay(direction, layers::kAimMask, 1);
  ShowAimMarker();
  shootBySlider = true;
  ShowLaunchBall();
  baseScore = 10;
  if (phyMaterial) phyMaterial->bounciness = 1;
}

// Fires nothing itself: it aims again as the slider moves, and OnPointerUp releases the volley.
void GameControll::ShootBallBySlider() {
  if (!shootBySlider) return;
  if (lineRenderer1) lineRenderer1->SetEnabled(true);
  direction = SliderDirection();
  AimRay(direction, layers::kAimMask, 1);
  if (pointDim && ballDim) ballDim->transform()->SetPosition(pointDim.point);
}

void GameControll::OnPointerUp() {
  if (!shootBySlider) return;
  BallControll::ballEnd = 0;
  BallControll::ballEndShow = 0;
  ShowLines(*this, false);
  shootBySlider = false;
  ReleaseVolley();
}

// Looks once per fixed step and launches at most one ball each time, so the real gap is
// kBallInterval rounded up to a step. Clearing shotBall from outside, as StartPlay does, stops the
// launches.
engine::Coroutine GameControll::ShootBall() {
  ShowPowerupButton(false);
  ObjectPooler* pool = nullptr;
  if (ObjectPoolerManager::Instance) pool = ObjectPoolerManager::Instance->ballPooler;
  for (;;) {
    if (!shotBall) co_return;
    if (ballShooted < totalBallNow) {
      if (engine::Time::time - previousTime > kBallInterval && pool) {
        GameObject* ball = pool->GetPooledObject();
        ball->transform()->SetPosition(posSpawnBall);
        // Position and direction are in place before the ball goes active, so whatever it reads on
        // activation is already right.
        BallControll::direction = direction;
        ball->SetActive(true);
        ++ballShooted;
        previousTime = engine::Time::time;
      }
      if (ballShooted == totalBallNow) {
        shotBall = false;
        if (ballImageStart) ballImageStart->SetActive(false);
      }
    }
    co_await engine::WaitForFixedUpdate{};
  }
}

int GameControll::CountActiveBalls() {
  // The balls are the ball pool's copies: counted there, not by a walk over the whole scene.
  if (ObjectPoolerManager::Instance && ObjectPoolerManager::Instance->ballPooler)
    return ObjectPoolerManager::Instance->ballPooler->CountInUse();
  return GameObject::CountGameObjectsWithTag("ball");
}

namespace {
// The speed-up chain of a volley that drags on. Each step waits until no more than `maxBalls`
// are in flight, looking again every `retry` seconds; a step that speeds up doubles every ball
// in flight and sets the launch factor of the balls still to come. The next step looks 0.1 s
// after the last one passed.
struct SpeedUpStep {
  int maxBalls;
  float retry;
  float duplicate;  // 0: a gate that speeds nothing up
};
// With 24 balls or fewer at 3 s, the gate passes, 3.1 s brings factor 1.25 whatever the count, and
// from 3.2 s the next step waits for 10 or fewer.
constexpr SpeedUpStep kSpeedUps[] = {
    {24, 0.5f, 0}, {std::numeric_limits<int>::max(), 0, 1.25f}, {10, 2, 2}, {4, 2, 4}};
constexpr float kSpeedUpStepGap = 0.1f;
}  // namespace

engine::Coroutine GameControll::Duplicated(float time) {
  float wait = time;
  for (const SpeedUpStep& step : kSpeedUps) {
    for (;;) {
      co_await engine::WaitForSeconds(wait);
      // Tested after every wait, so a chain whose volley has ended speeds nothing up.
      if (ballEnd) co_return;
      if (CountActiveBalls() <= step.maxBalls) break;
      wait = step.retry;
    }
    if (step.duplicate > 0) {
      eventX2.Invoke();
      if (x2) x2->SetActive(true);
      // Set, not multiplied: the launch factor goes 1.25, 2, 4.
      BallControll::duplicate = step.duplicate;
    }
    wait = kSpeedUpStepGap;
  }
}
