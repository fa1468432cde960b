/*
 * Rates a possible shot by really playing it in a forked copy of the process. TryShot looks at the
 * board, then has the copy fire the volley, step frames until an outcome is known, look again and
 * turn the two looks into one number. Only that number comes back, so the board in this process
 * stays as it was. PlayShot called directly, by contrast, plays on the real board.
 */
#include "app/ShotTrial.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/SceneIndex.h"
#include "level/GameControll.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/Item.h"
#include "platform/core/Engine.h"
#include "platform/core/ForkedRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/LevelLayout.h"

namespace app {
namespace {
constexpr float kFrame = 1.f / 60.f;
// Counted in simulated frames: 20 * 60 is 1200 steps of 1/60 s, however fast they run.
constexpr int kRecallFrames = 20 * 60;  // a volley still out after 20 s is called back
constexpr int kShotFrames = 90 * 60;    // past this the shot counts as stuck
constexpr int kTrialTimeoutMs = 60 * 1000;
constexpr double kSafetyCap = 8;

bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }

// The first three rows weigh far more than later ones: 2 rows give 400, 5 give 600 + 60 = 660, and
// 8 or more stop at 600 + 150 = 750.
double Weigh(double safety) {
  const double s = std::clamp(safety, 0.0, kSafetyCap);
  return 200 * std::min(s, 3.0) + 30 * std::max(0.0, s - 3.0);
}
}  // namespace

// The counts come from class-wide state, so `g` is not read. With no pool manager or no blocks,
// safetyRows keeps its default of 99, which Weigh later cuts to the cap.
BoardLook LookAtBoard(const GameControll& g) {
  BoardLook look;
  look.balls = GameControll::totalBall;
  (void)g;
  if (!ObjectPoolerManager::Instance) return look;
  float lowest = std::numeric_limits<float>::max();
  for (engine::Transform* pool : ObjectPoolerManager::Instance->transform()->children())
    for (engine::Transform* copy : pool->children()) {
      engine::GameObject* piece = copy->gameObject();
      if (!piece->activeInHierarchy()) continue;
      const Item* item = piece->GetComponent<Item>();
      if (!item) continue;
      ++look.blocks;
      // A piece with several of these flags still counts as one bomb, and as one block above.
      if (item->horizontal || item->vertical || item->cross || item->square) ++look.bombs;
      look.hitPoints += item->value;
      lowest = std::min(lowest, piece->transform()->position().y);
    }
  // The lowest block decides; one already at or below the line gives 0, not a negative count.
  if (look.blocks)
    look.safetyRows = std::max(0.0, static_cast<double>((lowest - layout::kFailLineY) / layout::kBoardStep));
  return look;
}

ShotEnd PlayShot(GameControll& g, engine::Vector2 target) {
  {
    engine::FrameScope scope;
    g.PointerDown(target);
    g.PointerUp();
  }
  for (int frame = 0; frame < kShotFrames && !engine::Engine::quitRequested(); ++frame) {
    engine::Engine::Step(kFrame);
    // Asked afresh after each step, since a step may replace the controller or change scene. The
    // comparison comes before any use of `g`, which might no longer exist.
    GameControll* now = GameControll::instane;
    if (now != &g || engine::SceneManager::GetActiveScene().buildIndex() != SceneIndex::kLevel)
      return ShotEnd::Stuck;
    if (Shown(g.panelEndgame) || Shown(g.panelContinue)) {
      // The won panel opens after a short wait; the line's offer at once.
      return Shown(g.panelContinue) ? ShotEnd::LineReached : ShotEnd::Won;
    }
    // Tested after the panels, so a turn that also ended the level is reported by its outcome.
    if (g.endTurn) return ShotEnd::TurnOver;
    // Equality makes the recall happen once; the volley then has about 70 simulated seconds left
    // before it counts as stuck.
    if (frame == kRecallFrames) {
      engine::FrameScope scope;
      g.ButtonBallComeBack();
    }
  }
  return ShotEnd::Stuck;
}

// Points and blocks are signed differences, so a board that gained blocks loses score, while bombs
// and balls never count below zero. Breaking 10 points, 2 blocks and 1 bomb with 4 rows left gives
// 100 + 80 + 60 + 630 = 870. A stuck shot costs as much as one that reaches the line, and a win
// gets the full 750 for safety whatever the board shows.
double ShotScore(const BoardLook& before, const BoardLook& after, ShotEnd end) {
  double s = 0;
  if (end == ShotEnd::Won) s += 1e6;
  if (end == ShotEnd::LineReached || end == ShotEnd::Stuck) s -= 1e5;
  s += 10.0 * static_cast<double>(before.hitPoints - after.hitPoints);
  s += 40.0 * (before.blocks - after.blocks);
  s += 60.0 * std::max(0, before.bombs - after.bombs);
  s += 80.0 * std::max(0, after.balls - before.balls);
  s += end == ShotEnd::Won ? Weigh(kSafetyCap) : Weigh(after.safetyRows);
  return s;
}

double TryShot(GameControll& g, engine::Vector2 target) {
  // Far below the -100000 of a lost shot, so a copy that returned no score ranks under those that
  // did.
  constexpr double kWorst = -1e9;
  const BoardLook before = LookAtBoard(g);
  return engine::RunInForkedCopy(
             [&] {
               const ShotEnd end = PlayShot(g, target);
               return ShotScore(before, LookAtBoard(g), end);
             },
             kTrialTimeoutMs)
      .value_or(kWorst);
}

}  // namespace app
