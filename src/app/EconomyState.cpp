/*
 * Adds the shop, ball window and power-ups entries to a reply, reading what the live windows show
 * and what the obscured store holds. Each window is reached through a static instance that may be
 * null; its entry is still written then, with false or null for what only the window can tell.
 * Owned sizes, the selected size and the colour buttons do not depend on the ball window's
 * instance.
 */
#include "app/EconomyState.h"

#include "common/BallSizes.h"
#include "common/DataString.h"
#include "common/PopupWindows.h"
#include "pieces/OpenPowerupsWindow.h"
#include "platform/core/GameObject.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/BallCustomization.h"
#include "shop/Shop.h"

namespace app {
namespace {
using engine::Value;
using Object = Value::Object;

// Asks for active in the hierarchy, so a button under an inactive parent counts as hidden.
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
Value Bytes(engine::Color32 c) { return Value::List{Value(c.r), Value(c.g), Value(c.b), Value(c.a)}; }

// Looks at direct children only; one child with the name that passes the test is enough.
bool Named(engine::GameObject* button, const char* name, bool (*test)(engine::GameObject*)) {
  for (engine::Transform* child : button->transform()->children())
    if (child->gameObject()->name() == name && test(child->gameObject())) return true;
  return false;
}

Value BallsState() {
  BallCustomization* b = BallCustomization::instance;
  Object out;
  out["open"] = b && PopupWindows::IsOpen(b->window);
  const char* page = "menu";
  // A page counts as open by a nonzero x scale, not by being active. Colours are checked last, so
  // they win if both pages are scaled up.
  if (b && b->sizesWindows && b->sizesWindows->transform()->localScale().x != 0.f) page = "sizes";
  if (b && b->colorsWindow && b->colorsWindow->transform()->localScale().x != 0.f) page = "colors";
  out["page"] = b ? Value(page) : Value();
  out["title"] = b && b->titleText ? Value(b->titleText->text) : Value();
  out["selectedSize"] = engine::ObscuredPrefs::GetString(DataString::selectedSize);
  Value::List owned, markers;
  Value ticked;
  for (int i = 0; i < BallSizes::kCount; ++i) {
    const char* name = BallSizes::kAll[static_cast<size_t>(i)].name;
    if (BallCustomization::Owned(i)) owned.emplace_back(name);
    // Ownership is listed before this check, so it is reported without a window too; markers and
    // ticks need one.
    if (!b) continue;
    if (engine::GameObject* m = b->Marker(i); m && m->activeSelf()) markers.emplace_back(name);
    if (engine::GameObject* t = b->Tick(i); t && t->activeSelf()) ticked = Value(name);
  }
  out["owned"] = std::move(owned);
  out["markers"] = std::move(markers);
  out["ticked"] = ticked;
  Value::List colors;
  for (engine::GameObject* button : engine::GameObject::FindGameObjectsWithTag(BallCustomization::kTag)) {
    auto* img = button->GetComponent<engine::ui::Image>();
    if (!img) continue;
    const engine::Color32 c = img->color.ToColor32();
    Object entry;
    entry["color"] = Bytes(c);
    // A hidden price label gives a null price and its text is not parsed; a visible "250" goes out
    // as the number 250.
    const bool priced = Named(button, "Price", [](engine::GameObject* g) { return g->activeSelf(); });
    Value price;
    if (priced)
      for (engine::Transform* child : button->transform()->children())
        if (auto* t = child->gameObject()->GetComponent<engine::ui::Text>();
            t && child->gameObject()->name() == "Price")
          price = Value(static_cast<int64_t>(std::stoll(t->text)));
    entry["price"] = price;
    entry["owned"] = engine::ObscuredPrefs::GetInt(DataString::ColorKey(c)) == 1;
    // The tick is judged by its alpha, not by being active: at 0.5 it still counts as unticked.
    entry["ticked"] = Named(button, "Tick", [](engine::GameObject* g) {
      auto* i = g->GetComponent<engine::ui::Image>();
      return i && i->color.a == 1.f;
    });
    entry["path"] = button->Path();
    colors.emplace_back(std::move(entry));
  }
  out["colors"] = std::move(colors);
  return out;
}
}  // namespace

void AddEconomyState(Object& reply) {
  reply["shop"] = ShopState();
  reply["balls"] = BallsState();
  Object powerups;
  powerups["open"] =
      OpenPowerupsWindow::instance && PopupWindows::IsOpen(OpenPowerupsWindow::instance->window);
  reply["powerups"] = std::move(powerups);
}

}  // namespace app
