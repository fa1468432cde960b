#include "pieces/ControlEndgame.h"

#include "level/GameControll.h"
#include "platform/core/Reflection.h"
#include "platform/services/Analytics.h"
#include "platform/store/PlayerPrefs.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<ControlEndgame>("ControlEndgame")
                                             .Instance(&ControlEndgame::instance)
                                             .Field("win", &ControlEndgame::win)
                                             .Op("SetEndGame", &ControlEndgame::SetEndGame)
                                             .Reset([] {
                                               ControlEndgame::instance = nullptr;
                                               ControlEndgame::win = false;
                                             });
}  // namespace

void ControlEndgame::SetEndGame() {
  GameControll* g = GameControll::instane;
  if (!g) return;
  const std::string key = std::to_string(GameControll::levelPlaying);
  if (g->star > engine::PlayerPrefs::GetInt(key)) engine::PlayerPrefs::SetInt(key, g->star);
  engine::Analytics::CustomEvent("game_win");
  engine::Analytics::CustomEvent("game_win_level", {{"level_number", engine::Value(GameControll::levelPlaying)}});
}
