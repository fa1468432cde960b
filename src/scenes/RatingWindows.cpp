/*
 * Builds two pop-ups with one layout: the rating prompt and the offer of another game.
 * `DimmedWindow` makes the hidden full-screen root with its card, then each builder fills the card
 * and binds the buttons. The component in charge of each pop-up sits on a separate object outside
 * that root and keeps a pointer to it, so it does not go inactive along with the window.
 */
#include "scenes/RatingWindows.h"

#include "common/GameShapes.h"
#include "common/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
#include "scenes/WindowLayer.h"
#include "services/Redirect.h"
#include "services/ReviewClickWindow.h"
#include "services/ReviewWindow.h"

namespace scenes {
namespace {
using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::Vector2;

constexpr Vector2 kCardSize{860, 760};
constexpr int kStars = 5;
constexpr float kStarPitch = 120;
constexpr const char* kRedirectPackageSetting = "redirectPackageId";

// A full-screen window: a dim that takes every tap behind it, and the card. Hidden at scale 0.
GameObject* DimmedWindow(engine::Transform* windows, const std::string& name, Shape badge, unsigned colour,
                         const std::string& title, engine::Transform*& card) {
  engine::RectTransform* window = ui::Fill(windows, name);
  window->gameObject()->AddComponent<engine::ui::Image>(nullptr,
                                                        Color::Hex(palette::kBackground, palette::kDimAlpha));
  GameObject* c = WindowCard(window->transform(), "Card", kCardSize, badge, colour, title);
  // The root alone carries the hidden state. A card left at scale 0 would stay invisible even
  // after the root is scaled up.
  c->transform()->SetLocalScale(1);
  // Handed back through the reference because callers need both objects: the card to add content
  // to, and the returned root to show or hide.
  card = c->transform();
  window->transform()->SetLocalScale(0);
  window->gameObject()->SetActive(false);
  return window->gameObject();
}

engine::ui::Text* Detail(engine::Transform* card, const std::string& text, float y) {
  return ui::Label(card, "Detail", text, 44, {0, y}, {740, 160}, Color::Hex(palette::kSoftText), ui::kCentre,
                   engine::FontStyle::Normal);
}
}  // namespace

void BuildReviewWindow(engine::Transform* windows) {
  engine::Transform* card = nullptr;
  GameObject* panel = DimmedWindow(windows, "ReviewClickWindow", GameShapes::Star, palette::kBlockPurple,
                                   "Enjoying Brickshot?", card);
  // The prompt's own object stays active: its closing waits a second before the interstitial.
  auto* prompt = GameObject::Create("ReviewClickWindow")->AddComponent<ReviewClickWindow>();
  prompt->panel = panel;
  // This one sits on the panel itself and takes only the rate button; the later button goes to the
  // prompt.
  auto* rate = panel->AddComponent<ReviewWindow>();
  Detail(card, "A rating on the store helps the game a lot. It takes a moment.", 70);
  // Whole-number division makes 5 / 2 = 2, so the stars stand at x -240, -120, 0, 120 and 240. An
  // even count would sit off centre.
  for (int i = 0; i < kStars; ++i)
    ui::Picture(card, "Star" + std::to_string(i), GameShapes::Star,
                {kStarPitch * static_cast<float>(i - kStars / 2), -90}, {104, 104}, Color::white());
  ui::MakeButton(card, "ButtonLater", {-185, -250}, {330, 150}, Color::Hex(palette::kStarOff), prompt,
                 "Close", "LATER");
  ui::MakeButton(card, "ButtonRate", {185, -250}, {330, 150}, Color::Hex(palette::kBlockGreen), rate, "Click",
                 "RATE");
}

void BuildRedirect(engine::Transform* windows, bool show) {
  engine::Transform* card = nullptr;
  GameObject* popUp = DimmedWindow(windows, "Redirect", GameShapes::IconMoreGames, palette::kMenuTeal,
                                   "Try our other game", card);
  auto* redirect = GameObject::Create("Redirect")->AddComponent<Redirect>();
  // The fields are filled after `AddComponent` returns, so code that runs inside that call can't
  // see them yet.
  redirect->show = show;
  // The address is put together once, here; a later change of the setting does not reach this
  // object.
  redirect->gameURL =
      std::string(Redirect::kStoreScheme) + engine::Settings::GetString(kRedirectPackageSetting);
  redirect->redirectPopUp = popUp;
  Detail(card, "More blocks, more balls: a new puzzle from the makers of Brickshot.", 40);
  ui::MakeButton(card, "ButtonClose", {-185, -250}, {330, 150}, Color::Hex(palette::kStarOff), redirect,
                 "Close", "NOT NOW");
  ui::MakeButton(card, "ButtonGet", {185, -250}, {330, 150}, Color::Hex(palette::kBlockGreen), redirect,
                 "Click", "GET IT");
}

}  // namespace scenes
