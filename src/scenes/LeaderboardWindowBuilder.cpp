/*
 * Builds the leaderboard window in code: a card in the window layer, two boards on it and the
 * buttons that act on it. BuildLeaderboards makes the service object first, then the card with its
 * LeaderboardWindow, and hands that component the labels it is to fill. Board lays out one board
 * and returns its labels in row order for the builder to pass on. The labels for rows, player and
 * status start empty.
 */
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

constexpr Vector2 kCardSize{980, 1560};
constexpr float kRowHeight = 56;

constexpr float kRowWidth = 860, kScoreWidth = 200;

// rows holds one label more than scores: the player's own row comes last and has no score label.
// An entry has the same index in both, so a loop over rows must not use its last index on scores.
struct BoardRows {
  std::vector<engine::ui::Text*> rows, scores;
};

// Each entry's rank and name on the left, cut to fit, and its score on the right; the player's
// own row under them, across the whole width.
BoardRows Board(engine::Transform* card, const std::string& name, const std::string& title, float top) {
  ui::Label(card, name + "Title", title, 50, {0, top}, {880, 80}, Color::Hex(palette::kGold));
  BoardRows out;
  // With 860 and 200 a name gets 640, and 20 stay free before the score: the name spans -430 to
  // 210, the score 230 to 430.
  const float nameWidth = kRowWidth - kScoreWidth - 20;
  for (int i = 0; i <= LeaderboardWindow::kTop; ++i) {
    const bool own = i == LeaderboardWindow::kTop;
    // With kTop at 5 and top at 280 the entries run from 200 down to -24 and the own row sits at
    // -96, set off by the extra 16. Its lower edge, -124, clears the second board's title, whose
    // box starts at -140.
    const float y = top - 80 - kRowHeight * static_cast<float>(i) - (own ? 16.f : 0.f);
    const std::string row = name + "Row" + std::to_string(i);
    engine::ui::Text* text = nullptr;
    if (own) {
      text = ui::Label(card, row, "", 40, {0, y}, {kRowWidth, kRowHeight}, Color::white(), ui::kCentre,
                       engine::FontStyle::Bold);
    } else {
      text = ui::Label(card, row, "", 40, {(nameWidth - kRowWidth) / 2, y}, {nameWidth, kRowHeight},
                       Color::Hex(palette::kHintText), ui::kCentre, engine::FontStyle::Normal);
      text->alignment = engine::TextAnchor::MiddleLeft;
      auto* score = ui::Label(card, row + "Score", "", 40, {(kRowWidth - kScoreWidth) / 2, y},
                              {kScoreWidth, kRowHeight}, Color::Hex(palette::kHintText), ui::kCentre,
                              engine::FontStyle::Bold);
      score->alignment = engine::TextAnchor::MiddleRight;
      score->horizontalOverflow = engine::HorizontalWrapMode::Ellipsis;
      out.scores.push_back(score);
    }
    text->horizontalOverflow = engine::HorizontalWrapMode::Ellipsis;
    out.rows.push_back(text);
  }
  return out;
}
}  // namespace

void BuildLeaderboards(engine::Transform* windows) {
  engine::GameObject::Create("GooglePlayServices")->AddComponent<GooglePlayServices>();
  engine::GameObject* card = WindowCard(windows, "LeaderboardWindow", kCardSize, GameShapes::IconTrophy,
                                        palette::kBlockBlue, "Leaderboards");
  auto* w = card->AddComponent<LeaderboardWindow>();
  w->window = card;
  engine::Transform* t = card->transform();
  // The player's name and the status line, each with its button at the right; the buttons keep
  // clear of each other, of the title and of the board below.
  w->txtPlayer = ui::Label(t, "txtPlayer", "", 46, {-130, 490}, {540, 80}, Color::white());
  ui::MakeButton(t, "ButtonNewName", {300, 490}, {260, 100}, Color::Hex(palette::kBlockPurple), w,
                 "ButNewName", "NEW NAME");
  w->txtPlayer->horizontalOverflow = engine::HorizontalWrapMode::Ellipsis;
  w->txtStatus = ui::Label(t, "txtStatus", "", 36, {-130, 390}, {540, 56}, Color::Hex(palette::kSoftText));
  w->buttonRetry = ui::MakeButton(t, "ButtonRetry", {300, 390}, {260, 64}, Color::Hex(palette::kBlockBlue), w,
                                  "ButRetry", "RETRY")
                       ->gameObject();
  // Retry starts hidden; w keeps the object, so the window can switch it on.
  w->buttonRetry->SetActive(false);
  BoardRows level = Board(t, "Level", "Level reached", 280),
            stars = Board(t, "Stars", "Three-star levels", -180);
  w->levelRows = level.rows;
  w->levelScores = level.scores;
  w->starsRows = stars.rows;
  w->starsScores = stars.scores;
  ui::MakeButton(t, "ButtonClose", {0, -670}, {400, 130}, Color::Hex(palette::kBlockGreen), w, "ButClose",
                 "CLOSE");
}

}  // namespace scenes
