#include "app/EconomyState.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/OpenPowerupsWindow.h"
#include "progress/PopupWindows.h"
#include "progress/Shop.h"

namespace app {
namespace {
using engine::Value;
using Object = Value::Object;

bool Shown(engine::GameObject* g) { return g && g->activeInHierarchy(); }

Value ShopState() {
  Shop* s = Shop::instance;
  Object out;
  out["open"] = s && PopupWindows::IsOpen(s->shop);
  out["text"] = s && s->diamondsLeft ? Value(s->diamondsLeft->text) : Value();
  out["watchButton"] = s && Shown(s->diamondsWatchButton);
  out["rewardButton"] = s && Shown(s->diamondsRewardButton);
  return out;
}
}  // namespace

void AddEconomyState(Object& reply) {
  reply["shop"] = ShopState();
  Object powerups;
  powerups["open"] = OpenPowerupsWindow::instance && PopupWindows::IsOpen(OpenPowerupsWindow::instance->window);
  reply["powerups"] = std::move(powerups);
}

}  // namespace app
