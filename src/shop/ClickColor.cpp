/*
 * Handles a tap on one colour button: an owned colour is put in use, and an unowned one is bought
 * and put in use at once. The colour of the button's image is its identity and yields the storage
 * key. After a successful change, the ball window redraws from the store if it exists.
 */
#include "shop/ClickColor.h"

#include "common/DataString.h"
#include "common/Wallet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/ui/Image.h"
#include "shop/BallCustomization.h"

using engine::ObscuredPrefs;

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<ClickColor>("ClickColor").Op("ClickSomeColor", &ClickColor::ClickSomeColor);

void Refresh() {
  if (BallCustomization::instance) BallCustomization::instance->UpdateUses();
}
}  // namespace

void ClickColor::ClickSomeColor() {
  auto* img = GetComponent<engine::ui::Image>();
  if (!img) return;
  const engine::Color32 c = img->color.ToColor32();
  const std::string key = DataString::ColorKey(c);
  engine::Log::Write("Colour button " + key);
  if (ObscuredPrefs::GetInt(key) == 1) {
    // Every tagged button's tick is cleared before this button's own is painted, so the previous
    // colour's tick does not remain beside it.
    for (engine::GameObject* button : engine::GameObject::FindGameObjectsWithTag(BallCustomization::kTag))
      for (engine::Transform* child : button->transform()->children())
        if (child->gameObject()->name() == "Tick")
          if (auto* tick = child->gameObject()->GetComponent<engine::ui::Image>())
            tick->color = engine::Color(0, 1, 0, 0);
    for (engine::Transform* child : transform()->children())
      if (child->gameObject()->name() == "Tick")
        if (auto* tick = child->gameObject()->GetComponent<engine::ui::Image>())
          tick->color = engine::Color(0, 1, 0, 1);
    ObscuredPrefs::SetColor(DataString::usingColor, c);
    ObscuredPrefs::Save();
    // The refresh must follow the write, because UpdateUses reads the colour in use from the
    // store.
    Refresh();
    return;
  }
  const int price = BallCustomization::ColorPrice();
  const bool paid = Wallet::Spend(price, [&] {
    // The price is the old count plus one, which is also the new count: with 4 bought the price is
    // 5, and 5 is stored.
    ObscuredPrefs::SetInt(DataString::colorsBought, price);
    ObscuredPrefs::SetColor(DataString::usingColor, c);
    ObscuredPrefs::SetInt(key, 1);
  });
  if (paid) Refresh();
}
