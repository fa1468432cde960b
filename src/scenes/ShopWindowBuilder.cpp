/*
 * Builds the shop card: a balance strip on top, a clipped scrolling column in the middle and a
 * close button below. One `Shop` component on the card is given the balance label, the column and
 * the two reward buttons, and it receives the watch and close taps. The amounts shown are taken
 * from the constants in `Shop` and `ControlEndgame`, so they can't drift from them.
 */
#include "scenes/ShopWindowBuilder.h"

#include "common/GameShapes.h"
#include "common/Palette.h"
#include "pieces/ControlEndgame.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/DailyRewardButton.h"
#include "scenes/UiBuild.h"
#include "scenes/WindowLayer.h"
#include "shop/DailyReward.h"
#include "shop/Shop.h"

using engine::Color;
using engine::Vector2;

namespace scenes {
namespace {
constexpr Vector2 kCardSize{880, 1240};
// Tall enough for the whole column (the video offer, the daily reward, the first wins' tip and
// the gaps around them), so none of it shows cut at the bottom edge.
constexpr Vector2 kViewSize{760, 700};
// With this centre the view spans y -410 to 290. The balance strip ends at 305 and the close
// button starts at -440, so a taller view or a shifted one soon runs into them.
constexpr float kViewY = -60;
constexpr Vector2 kWatchSize{620, 200};
constexpr Vector2 kTipSize{620, 170};
}  // namespace

void BuildShop(engine::Transform* windows) {
  engine::GameObject* card =
      WindowCard(windows, "Shop", kCardSize, GameShapes::IconShop, palette::kBlockOrange, "Shop");
  auto* shop = card->AddComponent<Shop>();
  shop->shop = card;
  engine::Transform* t = card->transform();

  engine::ui::Image* chip =
      ui::Panel(t, "Balance", {0, 360}, {520, 110}, Color::Hex(palette::kPanelCardEdge));
  // `Panel` gives its own rounded shape; only the sprite is swapped here, and the sliced drawing
  // mode it set stays in force.
  chip->sprite = ui::ShapeSprite(engine::Shape::Pill);
  ui::Picture(chip->transform(), "Icon", GameShapes::Diamond, {-200, 0}, {80, 80}, Color::white());
  shop->diamondsLeft = ui::Label(chip->transform(), "diamondsLeft", "You have 0", 50, {40, 0}, {400, 90});

  engine::RectTransform* view = ui::Element(t, "Viewport", {0, kViewY}, kViewSize);
  view->gameObject()->AddComponent<engine::ui::Image>(nullptr, Color::Hex(palette::kPauseCard));
  view->gameObject()->AddComponent<engine::ui::RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
  engine::RectTransform* content = engine::RectTransform::Create("Content", view->transform());
  // Anchored along the viewport's top edge with the pivot at its own top, the column takes the
  // viewport's width and grows downwards. Its height starts at 0.
  content->pivot = {0.5f, 1};
  content->Place({0, 1}, {1, 1}, {0, 0}, {0, 0});
  scroll->content = content;
  // The scroll view and the shop must hold the same column. Its entries are all created at {0, 0},
  // so their places in it are not decided in this function.
  shop->content = content;

  engine::ui::Button* watch = ui::MakeButton(
      content->transform(), "diamondsWatchButton", {0, 0}, kWatchSize, Color::Hex(palette::kBlockGreen), shop,
      "WatchAdsForDiamonds", "+" + std::to_string(Shop::kVideoReward) + "  Watch", GameShapes::IconVideo);
  shop->diamondsWatchButton = watch->gameObject();
  shop->diamondsRewardButton = BuildDailyRewardButton(content->transform(), {0, 0})->gameObject();
  // Always in the column: the way to diamonds that needs neither a video nor the time service.
  engine::ui::Image* tip =
      ui::Panel(content->transform(), "FirstWins", {0, 0}, kTipSize, Color::Hex(palette::kPanelCardEdge));
  ui::Picture(tip->transform(), "Diamond", GameShapes::Diamond, {-250, 0}, {80, 80}, Color::white());
  // Across the 620 wide tip the icon ends at x -210, the amount covers -205 to -95 and the detail
  // starts at -90. The gaps are only 5, so widening one means moving its neighbours.
  ui::Label(tip->transform(), "Amount", "+" + std::to_string(ControlEndgame::kFirstWinReward), 48, {-150, 0},
            {110, 80}, Color::Hex(palette::kGold));
  ui::Label(tip->transform(), "Detail", "for each level\nyou win first time", 36, {90, 0}, {360, 120},
            Color::Hex(palette::kSoftText), ui::kCentre, engine::FontStyle::Normal);

  ui::MakeButton(t, "ButtonClose", {0, -510}, {400, 140}, Color::Hex(palette::kStarOff), shop, "CloseShop",
                 "CLOSE");
}

}  // namespace scenes
