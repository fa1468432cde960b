// The window layer: the fade panel and the small windows every trade leans on.
#include "scenes/WindowLayer.h"

#include "common/GameShapes.h"
#include "common/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
#include "screen/Helpers.h"
#include "windows/CannotSave.h"
#include "windows/NoDiamonds.h"
#include "windows/NoInternet.h"

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::Vector2;

namespace scenes {
namespace {
// In front of every other canvas of the scene.
constexpr int kWindowCanvasOrder = 100;
// The offsets below fit this size: with y measured from the card's centre, the top edge lies at
// 320 and a button row at -180, 150 tall, ends at -255, inside the lower edge at -320.
constexpr Vector2 kMessageSize{820, 640};

// Adds the body text between title and buttons and returns the label, so that a caller can hand it
// on, as BuildCannotSave does.
engine::ui::Text* Detail(engine::Transform* card, const std::string& text) {
  return ui::Label(card, "Detail", text, 44, {0, 20}, {700, 160}, Color::Hex(palette::kSoftText), ui::kCentre,
                   engine::FontStyle::Normal);
}

// The buttons name their action as text on the component `w`, so the compiler does not catch a
// mismatch when a method of NoDiamonds is renamed.
void BuildNoDiamonds(engine::Transform* layer, bool withShop) {
  GameObject* card = WindowCard(layer, "NoDiamonds", kMessageSize, GameShapes::Diamond, palette::kBlockBlue,
                                "Out of diamonds");
  auto* w = card->AddComponent<NoDiamonds>();
  w->window = card;
  engine::Transform* t = card->transform();
  if (withShop) {
    Detail(t, "Visit the shop for more.");
    // Two buttons 330 wide at -185 and 185 cover -350 to -20 and 20 to 350, which leaves a gap of
    // 40 and stays inside the card's half-width of 410.
    ui::MakeButton(t, "ButtonClose", {-185, -180}, {330, 150}, Color::Hex(palette::kStarOff), w,
                   "CloseWindow", "LATER");
    ui::MakeButton(t, "ButtonShop", {185, -180}, {330, 150}, Color::Hex(palette::kBlockGreen), w, "OpenShopF",
                   "SHOP", GameShapes::IconShop);
  } else {
    Detail(t, "Win new levels to earn more.");
    ui::MakeButton(t, "ButtonClose", {0, -180}, {400, 150}, Color::Hex(palette::kBlockGreen), w,
                   "CloseWindow", "OK");
  }
}

void BuildNoInternet(engine::Transform* layer) {
  GameObject* card = WindowCard(layer, "NoInternet", kMessageSize, GameShapes::IconNoInternet,
                                palette::kAlert, "No internet");
  auto* w = card->AddComponent<NoInternet>();
  w->window = card;
  Detail(card->transform(), "Check your connection and try again.");
  ui::MakeButton(card->transform(), "ButtonClose", {0, -180}, {400, 150}, Color::Hex(palette::kBlockGreen), w,
                 "CloseWindow", "OK");
}
// The component gets both messages and the label itself, so the text can change without rebuilding
// the card. Until then the label shows the read-only message.
void BuildCannotSave(engine::Transform* layer) {
  GameObject* card = WindowCard(layer, "CannotSave", kMessageSize, GameShapes::IconNoInternet,
                                palette::kAlert, "Progress not saved");
  auto* w = card->AddComponent<CannotSave>();
  w->window = card;
  w->readOnlyMessage = "This device will not let the game save. You can play, but nothing new is kept.";
  w->diskFullMessage = "This device is full. Your newest progress is not kept until there is room again.";
  w->detail = Detail(card->transform(), w->readOnlyMessage);
  ui::MakeButton(card->transform(), "ButtonClose", {0, -180}, {400, 150}, Color::Hex(palette::kBlockGreen), w,
                 "CloseWindow", "OK");
}
}  // namespace

// The parts are added back to front: the icon comes after the round badge, as later siblings draw
// above earlier ones.
GameObject* WindowCard(engine::Transform* layer, const std::string& name, Vector2 size, Shape badge,
                       unsigned badgeColour, const std::string& title) {
  engine::ui::Image* card = ui::Panel(layer, name, {0, 0}, size, Color::Hex(palette::kPauseFrame));
  engine::Transform* t = card->transform();
  // For a height of 640 the badge centre sits at y = 320, half of it above the card, and the title
  // at 320 - 170 = 150. The title is 80 narrower than the card, so 740 for a width of 820.
  const Vector2 top{0, size.y / 2};
  ui::Picture(t, "Badge", Shape::Circle, top, {190, 190}, Color::Hex(badgeColour));
  ui::Picture(t, "BadgeIcon", badge, top, {120, 120}, Color::white());
  ui::Label(t, "Title", title, 68, {0, size.y / 2 - 170}, {size.x - 80, 100}, Color::white());
  // The scale covers the children too, including those the caller adds later, so the whole window
  // stays invisible while its object remains active.
  t->SetLocalScale(0);
  return card->gameObject();
}

engine::Transform* BuildWindowLayer(bool withShop) {
  GameObject* canvas = ui::MakeCanvas("Helpers", kWindowCanvasOrder);
  auto* helpers = canvas->AddComponent<Helpers>();
  engine::RectTransform* rt = ui::Fill(canvas->transform(), "Panel");
  // The panel must be set before Helpers::Start runs, because its opening FadeOut does nothing
  // without one.
  helpers->panel =
      rt->gameObject()->AddComponent<engine::ui::Image>(nullptr, Color::Hex(palette::kBackground));
  // Fading out at the scene start should not hold back the first tap.
  helpers->panel->raycastTarget = false;
  // The windows are built after the panel and under the same canvas. Helpers dims by reordering
  // these siblings, so a window placed under another parent could not be layered with the panel.
  BuildNoDiamonds(canvas->transform(), withShop);
  BuildNoInternet(canvas->transform());
  BuildCannotSave(canvas->transform());
  return canvas->transform();
}

}  // namespace scenes
