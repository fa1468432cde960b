#include "app/Autoplay.h"

#include "level/CellKind.h"
#include "level/GameControll.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/CheckGameEndFail.h"
#include "pieces/ControlContinue.h"
#include "pieces/ControlEndgame.h"
#include "pieces/Item.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/store/ObscuredPrefs.h"
#include "progress/DataString.h"
#include "progress/SceneIndex.h"

namespace app {
namespace {
constexpr float kFrame = 1.f / 60.f;

void Step() { engine::Engine::Step(kFrame); }

bool Shown(engine::GameObject* g) { return g && g->activeInHierarchy(); }

// Between frames, as a driver command would.
bool CallOp(const char* cls, const char* op) {
  engine::FrameScope scope;
  engine::ClassInfo* info = engine::Reflection::Find(cls);
  if (!info || !info->instance) return false;
  engine::Behaviour* target = info->instance();
  auto it = info->ops.find(op);
  if (!target || it == info->ops.end()) return false;
  bool ok = true;
  it->second.call(target, {}, ok);
  return ok;
}

// The lowest block on the board, aimed at with a little jitter; straight up on an empty board.
engine::Vector2 PickTarget(GameControll& g) {
  engine::Vector2 best{0, 5};
  bool found = false;
  if (ObjectPoolerManager::Instance) {
    for (engine::Transform* pool : ObjectPoolerManager::Instance->transform()->children())
      for (engine::Transform* copy : pool->children()) {
        engine::GameObject* piece = copy->gameObject();
        if (!piece->activeInHierarchy() || !piece->GetComponent<Item>()) continue;
        engine::Vector2 p = piece->transform()->position();
        if (!found || p.y < best.y) best = p, found = true;
      }
  }
  best.x += engine::Random::Range(-0.35f, 0.35f);
  // Aim a touch below the block's centre so the line stays above the aiming limit.
  if (best.y < g.posBallFirst.y + 1.2f) best.y = g.posBallFirst.y + 1.2f;
  return best;
}
// Why the bot cannot play `level` as shipped, or nothing: the game itself goes back to the
// menu, or plays with one ball, but a level checked by the bot must be whole.
std::string Unplayable(int level) {
  GameControll* g = GameControll::instane;
  const bool left = !g || engine::SceneManager::GetActiveScene().buildIndex() != SceneIndex::kLevel;
  if (left || g->levelBroken) {
    for (const std::string& line : engine::Log::Lines())
      if (line.find("cannot be loaded") != std::string::npos) return line;
    return "level " + std::to_string(level) + " cannot be played";
  }
  const auto& balls = GameControll::startBalls;
  if (level < 1 || static_cast<size_t>(level) > balls.size())
    return "level " + std::to_string(level) + " has no start-ball count";
  if (balls[static_cast<size_t>(level) - 1] < 1)
    return "level " + std::to_string(level) + " starts with " +
           std::to_string(balls[static_cast<size_t>(level) - 1]) + " balls";
  if (!CellKind::AnyBlock(GameControll::keysDim))
    return "level " + std::to_string(level) + " has no block to break";
  return {};
}
}  // namespace

std::string AutoplayResult::Json() const {
  engine::Value::Object j;
  j["level"] = level;
  j["result"] = result;
  j["stars"] = stars;
  j["score"] = score;
  j["turns"] = turns;
  j["continues"] = continues;
  if (!error.empty()) j["error"] = error;
  return engine::DumpJson(std::move(j));
}

AutoplayResult Autoplay(int level, int maxTurns) {
  AutoplayResult r;
  r.level = level;
  GameControll::levelPlaying = level;
  engine::SceneManager::LoadScene(SceneIndex::kLevel);
  for (int i = 0; i < 3; ++i) Step();
  if (const std::string why = Unplayable(level); !why.empty()) {
    r.result = "error";
    r.error = why;
    return r;
  }
  const int64_t frameBudget = static_cast<int64_t>(maxTurns) * 60 * 60;
  for (int64_t frame = 0; frame < frameBudget && !engine::Engine::quitRequested(); ++frame) {
    GameControll* g = GameControll::instane;
    if (!g || engine::SceneManager::GetActiveScene().buildIndex() != SceneIndex::kLevel) {
      engine::Log::Write("Autoplay: the level scene closed");
      break;
    }
    if (Shown(g->panelEndgame)) {
      // Let the panel settle (stars, rewards) before reading the outcome.
      for (int i = 0; i < 120; ++i) Step();
      r.result = ControlEndgame::win ? "won" : "lost";
      r.stars = ControlEndgame::win ? g->star : 0;
      r.score = g->score;
      return r;
    }
    if (Shown(g->panelContinue)) {
      const int used = CheckGameEndFail::checkWatchedVideos;
      const int price = ControlContinue::PriceFor(used);  // 0: no continue left
      if (price > 0 && engine::ObscuredPrefs::GetInt(DataString::diamonds) >= price &&
          CallOp("ControlContinue", "ButtonContinue2")) {
        ++r.continues;
      } else if (!CallOp("ControlContinue", "ButtonClose")) {
        engine::FrameScope scope;
        g->SkipAds();
      }
      for (int i = 0; i < 90; ++i) Step();
      continue;
    }
    if (g->endTurn && !Shown(g->panelPause)) {
      engine::Vector2 target = PickTarget(*g);
      engine::FrameScope scope;
      g->PointerDown(target);
      g->PointerUp();
      if (!g->endTurn) ++r.turns;
      if (r.turns > maxTurns) break;
    }
    Step();
  }
  if (GameControll* g = GameControll::instane) r.score = g->score;
  return r;
}

}  // namespace app
