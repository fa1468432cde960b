#include "scenes/LeaderboardWindowBuilder.h"

#include "common/GameShapes.h"
#include "common/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
#include "scenes/WindowLayer.h"
#include "services/GooglePlayServices.h"
#include "services/LeaderboardWindow.h"

namespace scenes {
namespace {
using engine::Color;
using engine::Vector2;

constexpr Vector2 kCardSize{980, 1500};
constexpr float kRowHeight = 56;

std::vector<engine::ui::Text*> Board(engine::Transform* card, const std::string& name,
                                     const std::string& title, float top) {
  ui::Label(card, name + "Title", title, 50, {0, top}, {880, 80}, Color::Hex(palette::kGold));
  std::vector<engine::ui::Text*> rows;
  for (int i = 0; i <= LeaderboardWindow::kTop; ++i) {
    const float y =
        top - 80 - kRowHeight * static_cast<float>(i) - (i == LeaderboardWindow::kTop ? 16.f : 0.f);
    auto* row =
        ui::Label(card, name + "Row" + std::to_string(i), "", 40, {0, y}, {860, kRowHeight},
                  i == LeaderboardWindow::kTop ? Color::white() : Color::Hex(palette::kHintText), ui::kCentre,
                  i == LeaderboardWindow::kTop ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    rows.push_back(row);
  }
  return rows;
}
}  // namespace

void BuildLeaderboards(engine::Transform* windows) {
  engine::GameObject::Create("GooglePlayServices")->AddComponent<GooglePlayServices>();
  engine::GameObject* card = WindowCard(windows, "LeaderboardWindow", kCardSize, GameShapes::IconTrophy,
                                        palette::kBlockBlue, "Leaderboards");
  auto* w = card->AddComponent<LeaderboardWindow>();
  w->window = card;
  engine::Transform* t = card->transform();
  w->txtPlayer = ui::Label(t, "txtPlayer", "", 46, {-120, 470}, {560, 80}, Color::white());
  ui::MakeButton(t, "ButtonNewName", {300, 470}, {260, 100}, Color::Hex(palette::kBlockPurple), w,
                 "ButNewName", "NEW NAME");
  w->txtStatus = ui::Label(t, "txtStatus", "", 36, {0, 385}, {860, 56}, Color::Hex(palette::kSoftText));
  w->levelRows = Board(t, "Level", "Level reached", 310);
  w->starsRows = Board(t, "Stars", "Three-star levels", -150);
  ui::MakeButton(t, "ButtonClose", {0, -640}, {400, 130}, Color::Hex(palette::kBlockGreen), w, "ButClose",
                 "CLOSE");
}

}  // namespace scenes
