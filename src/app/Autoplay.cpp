#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "app/ShotTrial.h"
#include "common/DataString.h"
#include "common/SceneIndex.h"
#include "common/Wallet.h"
#include "level/CellKind.h"
#include "level/GameControll.h"
#include "pieces/CheckGameEndFail.h"
#include "pieces/ControlContinue.h"
#include "pieces/ControlEndgame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/store/ObscuredPrefs.h"
#include "windows/NoInternet.h"

namespace app {
namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr int kStrongCandidates = 25;
constexpr int kCasualCandidates = 5;
// Aims between these angles from the floor; lower ones would fall under the aiming limit.
constexpr double kLowestAngleDeg = 12;
constexpr float kAimReach = 6.f;  // how far from the launch point the finger goes down
constexpr int kSettleFrames = 120;
constexpr int kPanelFrames = 90;
constexpr double kRowsRounding = 100;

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

engine::Vector2 AimAt(const GameControll& g, double angleDeg) {
  const double a = angleDeg * std::numbers::pi / 180;
  return g.posBallFirst +
         engine::Vector2(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))) * kAimReach;
}

class Chooser {
 public:
  explicit Chooser(const AutoplaySettings& s)
      : kind_(s.bot),
        count_(s.candidates > 0           ? s.candidates
               : s.bot == BotKind::Strong ? kStrongCandidates
                                          : kCasualCandidates),
        rng_(s.seed) {}

  engine::Vector2 Choose(GameControll& g) {
    std::vector<double> angles;
    const double span = 180 - 2 * kLowestAngleDeg;
    if (kind_ == BotKind::Strong) {
      // Evenly over the fan, the whole fan shifted a little each turn so that two turns on
      // the same board do not try exactly the same lines.
      std::uniform_real_distribution<double> shift(0, 1);
      const double step = count_ > 1 ? span / (count_ - 1) : 0;
      const double off = count_ > 1 ? (shift(rng_) - 0.5) * step * 0.5 : 0;
      for (int i = 0; i < count_; ++i)
        angles.push_back(std::clamp(kLowestAngleDeg + (count_ > 1 ? i * step + off : span / 2),
                                    kLowestAngleDeg, 180 - kLowestAngleDeg));
    } else {
      std::uniform_real_distribution<double> any(kLowestAngleDeg, 180 - kLowestAngleDeg);
      for (int i = 0; i < count_; ++i) angles.push_back(any(rng_));
    }
    std::vector<std::pair<double, double>> scored;  // score, angle
    for (double a : angles) {
      const double s = TryShot(g, AimAt(g, a));
      scored.emplace_back(s, a);
      if (kind_ == BotKind::Strong && s >= 1e6) break;  // a winning shot: no need to look further
    }
    std::stable_sort(scored.begin(), scored.end(), [](auto& x, auto& y) { return x.first > y.first; });
    size_t pick = 0;
    if (kind_ == BotKind::Casual) {
      const size_t better = std::max<size_t>(1, (scored.size() + 1) / 2);
      pick = std::uniform_int_distribution<size_t>(0, better - 1)(rng_);
    }
    return AimAt(g, scored[pick].second);
  }

 private:
  BotKind kind_;
  int count_;
  std::mt19937_64 rng_;
};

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

// The continue offer, answered as a player with this balance and this patience would.
void AnswerContinue(const AutoplaySettings& s, AutoplayResult& r, GameControll& g) {
  const int used = CheckGameEndFail::checkWatchedVideos;
  const int price = ControlContinue::PriceFor(used);  // 0: no continue left
  const bool wanted = price > 0 && (s.maxContinues < 0 || r.continues < s.maxContinues);
  const bool video = ControlContinue::instance && Shown(ControlContinue::instance->watchButton);
  // Without a network an offer only opens the no-internet window over the panel: that is no
  // continue, and the countdown would stand still for ever under it.
  auto refused = [] {
    ControlContinue* c = ControlContinue::instance;
    if (!c || !c->IsInternetPanelActive) return false;
    if (NoInternet::instance) {
      engine::FrameScope scope;
      NoInternet::instance->CloseWindow();
    }
    c->IsInternetPanelActive = false;
    return true;
  };
  bool took = false;
  if (wanted && video) took = CallOp("ControlContinue", "ButtonContinue") && !refused();
  if (wanted && !took && Wallet::Balance() >= price)
    took = CallOp("ControlContinue", "ButtonContinue2") && !refused();
  if (took) {
    ++r.continues;
  } else if (!CallOp("ControlContinue", "ButtonClose")) {
    engine::FrameScope scope;
    g.SkipAds();
  }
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
  j["shots"] = shots;
  j["minFailDistanceRows"] = std::round(minFailDistanceRows * kRowsRounding) / kRowsRounding;
  if (!error.empty()) j["error"] = error;
  return engine::DumpJson(std::move(j));
}

AutoplayResult Autoplay(const AutoplaySettings& s) {
  AutoplayResult r;
  r.level = s.level;
  if (s.diamonds >= 0) Wallet::Set(s.diamonds);
  GameControll::levelPlaying = s.level;
  engine::SceneManager::LoadScene(SceneIndex::kLevel);
  for (int i = 0; i < 3; ++i) Step();
  if (const std::string why = Unplayable(s.level); !why.empty()) {
    r.result = "error";
    r.error = why;
    return r;
  }
  Chooser chooser(s);
  bool looked = false;
  auto noteSafety = [&](GameControll& g) {
    const double rows = LookAtBoard(g).safetyRows;
    r.minFailDistanceRows = looked ? std::min(r.minFailDistanceRows, rows) : rows;
    looked = true;
  };
  const int64_t idleBudget = 600 * 60;  // frames with nothing to aim at before giving up
  int64_t idle = 0;
  while (!engine::Engine::quitRequested() && idle < idleBudget) {
    GameControll* g = GameControll::instane;
    if (!g || engine::SceneManager::GetActiveScene().buildIndex() != SceneIndex::kLevel) {
      engine::Log::Write("Autoplay: the level scene closed");
      r.result = "error";
      break;
    }
    if (Shown(g->panelEndgame)) {
      // Let the panel settle (stars, rewards) before reading the outcome.
      for (int i = 0; i < kSettleFrames; ++i) Step();
      r.result = ControlEndgame::win ? "won" : "lost";
      r.stars = ControlEndgame::win ? g->star : 0;
      r.score = g->score;
      if (!ControlEndgame::win) r.minFailDistanceRows = 0;
      return r;
    }
    if (Shown(g->panelContinue)) {
      r.minFailDistanceRows = 0;
      looked = true;
      AnswerContinue(s, r, *g);
      for (int i = 0; i < kPanelFrames; ++i) Step();
      continue;
    }
    if (g->endTurn && !Shown(g->panelPause)) {
      if (r.shots >= s.maxShots) break;
      noteSafety(*g);
      const engine::Vector2 target = chooser.Choose(*g);
      ++r.shots;
      ++r.turns;
      if (PlayShot(*g, target) == ShotEnd::TurnOver) noteSafety(*g);
      idle = 0;
      continue;
    }
    Step();
    ++idle;
  }
  if (GameControll* g = GameControll::instane) r.score = g->score;
  return r;
}

}  // namespace app
