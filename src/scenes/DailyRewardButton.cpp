/*
 * Builds the daily reward button and wires it to a DailyReward component on the holder around it,
 * which gets the click and the three texts that share the right side of the face.
 */
#include "scenes/DailyRewardButton.h"

#include <string>

#include "common/GameShapes.h"
#include "common/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
#include "shop/DailyReward.h"

namespace scenes {
namespace {
constexpr int kCoolDownHours = 3;
constexpr engine::Vector2 kButtonSize{420, 170};
}  // namespace

DailyReward* BuildDailyRewardButton(engine::Transform* parent, engine::Vector2 pos) {
  using engine::Color;
  engine::GameObject* holder = ui::Element(parent, "DailyReward", pos, kButtonSize)->gameObject();
  // Added before the button, because MakeButton needs it as the target of rewardClicked.
  auto* reward = holder->AddComponent<DailyReward>();
  reward->hours = kCoolDownHours;
  reward->timerButton = ui::MakeButton(holder->transform(), "timerButton", {0, 0}, kButtonSize,
                                       Color::Hex(palette::kBlockBlue), reward, "rewardClicked");
  engine::Transform* face = reward->timerButton->transform();
  // Diamond and amount stacked inside the face: the amount used to sit on its bottom edge.
  ui::Picture(face, "Diamond", GameShapes::Diamond, {-150, 24}, {64, 64}, Color::white());
  // The amount ends 54 below the centre, which leaves 31 to the bottom edge of a face 170 high.
  ui::Label(face, "Amount", "+" + std::to_string(DailyReward::kReward), 36, {-150, -34}, {120, 40},
            Color::white());
  reward->timeLabel = ui::Label(face, "timeLabel", "Get", 54, {60, 3}, {260, 80}, Color::white());
  // Same place and size as waitingServer, and almost on timeLabel, so showing one without hiding
  // the others draws them over each other. This and waitingServer start inactive, which leaves Get
  // in view.
  engine::ui::Text* marker =
      ui::Label(face, "noInternet", "No internet", 36, {60, 0}, {260, 80}, Color::Hex(palette::kAlertSoft),
                ui::kCentre, engine::FontStyle::Normal);
  reward->noInternet = marker->gameObject();
  reward->noInternet->SetActive(false);
  engine::ui::Text* waiting =
      ui::Label(face, "waitingServer", "Waiting for the server", 30, {60, 0}, {260, 80},
                Color::Hex(palette::kSoftText), ui::kCentre, engine::FontStyle::Normal);
  reward->waitingServer = waiting->gameObject();
  reward->waitingServer->SetActive(false);
  return reward;
}

}  // namespace scenes
