/*
 * Builds the hidden "more games" window on a canvas of its own and wires it to its controller.
 * BuildMoreAppController puts the controller on the canvas root, then lays the dim layer, card,
 * title, slots and close button under one window object. Each slot is a button whose AdsItem takes
 * the click and holds pointers to its picture, loading text and download pill. Only the window is
 * switched off at the end, so the controller's own object stays active.
 */
#include "scenes/MoreAppWindow.h"

#include "common/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
#include "services/AdsItem.h"
#include "services/MoreAppController.h"

namespace scenes {
namespace {
using engine::Color;
using engine::Vector2;

constexpr int kAboveEverything = 50;  // the window covers the level and the menu

struct SlotPlace {
  int imageindex;
  Vector2 pos, size;
};
// The two small slots are 420 wide at x = -220 and 220, so they span -430 to -10 and 10 to 430 and
// line up with the edges of the 860 wide slots.
constexpr SlotPlace kSlots[] = {
    {0, {0, 250}, {860, 480}},
    {1, {-220, -170}, {420, 300}},
    {2, {220, -170}, {420, 300}},
    {3, {0, -470}, {860, 220}},
};

void BuildSlot(engine::Transform* window, const SlotPlace& place) {
  const std::string name = "Slot" + std::to_string(place.imageindex);
  engine::ui::Button* button =
      ui::MakeButton(window, name, place.pos, place.size, Color::Hex(palette::kPauseCard), nullptr, "", "");
  auto* slot = button->gameObject()->AddComponent<AdsItem>();
  // The listener is added by hand because the AdsItem sits on the button's own object, which does
  // not exist until MakeButton returns.
  button->onClick.AddListener(slot, "ImageClick");
  slot->imageindex = place.imageindex;
  engine::Transform* t = button->transform();
  slot->AppImage =
      ui::Picture(t, "AppImage", engine::Shape::Panel, {0, 0}, place.size - Vector2{24, 24}, Color::white());
  slot->AppImage->sprite = nullptr;
  slot->AppImage->preserveAspect = true;
  // With the sprite cleared and the picture off, a new slot shows only its loading text.
  slot->AppImage->gameObject()->SetActive(false);
  slot->Loading = ui::Label(t, "Loading", "Loading...", 40, {0, 0}, {400, 80}, Color::Hex(palette::kSoftText),
                            ui::kCentre, engine::FontStyle::Normal)
                      ->gameObject();
  // A pill stretched to its box, so the caption sits inside it.
  slot->download =
      ui::Panel(t, "download", {-20, 20}, {150, 64}, Color::Hex(palette::kBlockGreen), ui::kBottomRight);
  slot->download->sprite = ui::ShapeSprite(engine::Shape::Pill);
  // The pill takes no touches itself, so a tap on it still reaches the slot's button.
  slot->download->raycastTarget = false;
  ui::Label(slot->download->transform(), "Get", "GET", 34, {0, 0}, {150, 64}, Color::white());
  slot->download->gameObject()->SetActive(false);
}
}  // namespace

void BuildMoreAppController() {
  engine::GameObject* root = ui::MakeCanvas("MoreAppController", kAboveEverything);
  auto* controller = root->AddComponent<MoreAppController>();
  engine::Transform* window = ui::Fill(root->transform(), "SmartMoreApp")->transform();
  // Over the whole screen, whatever its shape.
  ui::Fill(window, "Dim")
      ->gameObject()
      ->AddComponent<engine::ui::Image>(nullptr, Color::Hex(palette::kBackground, palette::kDimAlpha));
  ui::Panel(window, "Card", {0, -40}, {960, 1400}, Color::Hex(palette::kPauseFrame));
  ui::Label(window, "Title", "MORE GAMES", 70, {0, 590}, {800, 110}, Color::white());
  for (const SlotPlace& place : kSlots) BuildSlot(window, place);
  ui::MakeButton(window, "ButtonClose", {400, 590}, {110, 110}, Color::Hex(palette::kAlert), controller,
                 "HideSmartMoreApp", "", engine::Shape::IconClose);
  controller->SmartMoreApp = window->gameObject();
  controller->SmartMoreApp->SetActive(false);
}

}  // namespace scenes
