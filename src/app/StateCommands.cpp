/*
 * Answers the driver's `state` command with a snapshot of the running game. State first writes
 * what exists in any scene, lets the menu, online, economy and ad code add their own parts, and
 * then adds the level's fields if a GameControll is alive. The pieces are read from the object
 * pools and the panels from their objects' visibility. Nothing here steps a frame, so the reply
 * shows the game between two frames.
 */
#include "app/StateCommands.h"

#include "app/AdCommands.h"
#include "app/Driver.h"
#include "app/EconomyState.h"
#include "app/MenuCommands.h"
#include "app/OnlineState.h"
#include "common/PopupWindows.h"
#include "level/CellKind.h"
#include "level/GameControll.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pause/SettingPause.h"
#include "pieces/Item.h"
#include "pieces/ItemLaser.h"
#include "pieces/ItemPlusBall.h"
#include "pieces/ItemXoay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Value.h"

namespace app {
namespace {
using engine::Value;
using Object = Value::Object;

// A pool counts when its name is the one CellKind gives to some placed kind, so other pools under
// the same manager stay out of the list. Renaming a pool without changing PoolName would drop its
// pieces.
bool IsPiecePool(const std::string& name) {
  for (int kind : CellKind::kPlaced)
    if (name == CellKind::PoolName(kind)) return true;
  return false;
}

// Walks two levels of the tree: the manager's children are pools, and their children are the
// copies. Without a manager the list is empty.
Value Pieces() {
  Value::List out;
  if (!ObjectPoolerManager::Instance) return out;
  for (engine::Transform* child : ObjectPoolerManager::Instance->transform()->children()) {
    const std::string& pool = child->gameObject()->name();
    if (!IsPiecePool(pool)) continue;
    for (engine::Transform* copy : child->children()) {
      engine::GameObject* g = copy->gameObject();
      // An inactive copy is not on the board, so it is skipped.
      if (!g->activeInHierarchy()) continue;
      auto p = g->transform()->position();
      Object piece;
      piece["pool"] = pool;
      piece["x"] = Value(p.x);
      piece["y"] = Value(p.y);
      // The first component found decides. Only an Item has a `value`; a piece with none of these
      // four components is still listed, with its pool and position but no `stt`.
      if (auto* item = g->GetComponent<Item>()) {
        piece["stt"] = item->stt;
        piece["value"] = item->value;
      } else if (auto* laser = g->GetComponent<ItemLaser>()) {
        piece["stt"] = laser->stt;
      } else if (auto* plus = g->GetComponent<ItemPlusBall>()) {
        piece["stt"] = plus->stt;
      } else if (auto* xoay = g->GetComponent<ItemXoay>()) {
        piece["stt"] = xoay->stt;
      }
      out.emplace_back(std::move(piece));
    }
  }
  return out;
}

// Active in the hierarchy, so an object under an inactive parent does not count as shown; null
// gives false.
bool Shown(engine::GameObject* g) { return g && g->activeInHierarchy(); }
// The confirmations stay active and are hidden at scale 0, as windows are.
bool Open(engine::GameObject* g) { return Shown(g) && g->transform()->localScale().x == 1.f; }

Value Vec(engine::Vector2 v) { return Value::List{Value(v.x), Value(v.y)}; }

void State(const Object&, Object& reply) {
  reply["scene"] = engine::SceneManager::GetActiveScene().buildIndex();
  reply["levelPlaying"] = GameControll::levelPlaying;
  reply["totalBall"] = GameControll::totalBall;
  Object windows;
  // Keyed by name: if two entries shared one, the later would replace the earlier.
  for (const PopupWindows::Entry& w : PopupWindows::All()) windows[w.name] = PopupWindows::IsOpen(w.window);
  reply["windows"] = std::move(windows);
  AddMenuState(reply);
  AddOnlineState(reply);
  AddEconomyState(reply);
  AddAdState(reply);
  GameControll* g = GameControll::instane;
  // Outside a level the reply ends here, so the keys below are absent rather than zero. A reader
  // should test for the key before using it.
  if (!g) return;
  reply["score"] = g->score;
  reply["star"] = g->star;
  reply["maxScore"] = g->maxScore;
  reply["totalBricks"] = g->totalBricks;
  reply["endTurn"] = g->endTurn;
  reply["shotBall"] = g->shotBall;
  reply["ballEnd"] = g->ballEnd;
  reply["slMoveNext"] = g->slMoveNext;
  reply["loaded"] = g->loaded;
  reply["keysDim"] = engine::ToValue(GameControll::keysDim);
  reply["valuesDim"] = engine::ToValue(GameControll::valuesDim);
  reply["posBallFirst"] = Vec(g->posBallFirst);
  // Without a pooling transform a default vector is sent, so `board` is always a pair of numbers
  // once a level is alive.
  reply["board"] = Vec(g->ObjectPooling ? engine::Vector2(g->ObjectPooling->position()) : engine::Vector2());
  reply["ballsInFlight"] = engine::GameObject::CountGameObjectsWithTag("ball");
  reply["pieces"] = Pieces();
  Object panels;
  panels["panelContinue"] = Shown(g->panelContinue);
  panels["panelEndgame"] = Shown(g->panelEndgame);
  panels["panelPause"] = Shown(g->panelPause);
  // These two need Open rather than Shown, as being active does not mean they can be seen. The
  // scale must be exactly 1, so one still growing or shrinking counts as closed.
  panels["panelBackToMenu"] = SettingPause::instance && Open(SettingPause::instance->panelBackToMenu);
  panels["panelBackToRetry"] = SettingPause::instance && Open(SettingPause::instance->panelBackToRetry);
  reply["panels"] = std::move(panels);
}
}  // namespace

void RegisterStateCommands() { Driver::Register("state", State); }

}  // namespace app
