/*
 * Builds the card that sells extra balls for one shot. A single `OpenPowerupsWindow` sits on the
 * card, holds that same card as its window and receives both buttons, so closing and buying go
 * through one component. The ball count and the price shown come from `GameControllValues`, so the
 * text follows when those constants change.
 */
#include "scenes/PowerupsWindowBuilder.h"

#include <string>

#include "common/GameControllValues.h"
#include "common/GameShapes.h"
#include "common/Palette.h"
#include "pieces/OpenPowerupsWindow.h"
#include "pieces/PieceArt.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
#include "scenes/WindowLayer.h"

using engine::Color;

namespace scenes {

void BuildPowerupsWindow(engine::Transform* windows) {
  engine::GameObject* card = WindowCard(windows, "PowerupsWindow", {820, 720}, GameShapes::IconPlus,
                                        palette::kBlockGreen, "Power-up");
  auto* w = card->AddComponent<OpenPowerupsWindow>();
  w->window = card;
  engine::Transform* t = card->transform();
  ui::Picture(t, "Ball", PieceArt::Ball, {-150, 60}, {110, 110}, Color::white());
  ui::Label(t, "Amount", "+" + std::to_string(GameControllValues::kPowerupBalls), 96, {30, 60}, {260, 130},
            Color::Hex(palette::kExtraBall));
  ui::Label(t, "Detail", "extra balls for this shot", 42, {0, -50}, {700, 70}, Color::Hex(palette::kSoftText),
            ui::kCentre, engine::FontStyle::Normal);
  // The buttons are centred at x -185 and 185 and are 330 wide, so they cover -350 to -20 and 20
  // to 350, within the card's 410 on either side.
  ui::MakeButton(t, "ButtonClose", {-185, -220}, {330, 150}, Color::Hex(palette::kStarOff), w, "CloseWindow",
                 "LATER");
  ui::MakeButton(t, "ButtonBuy", {185, -220}, {330, 150}, Color::Hex(palette::kBlockGreen), w, "Buy",
                 std::to_string(GameControllValues::kPowerupPrice), GameShapes::Diamond);
}

}  // namespace scenes
